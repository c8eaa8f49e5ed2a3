// The search beside a plain breadth-first search of the same puzzles, 4 to 16 figures: positions, instructions, time and memory.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzlefile.h"
#include "statespace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <vector>

using namespace velmiry;

namespace {

// A generated puzzle: every figure rows, the boat holds up to `capacity`; with robbers, the first
// half are merchants, the rest robbers, and robbers outnumbering merchants left without the boat rob them.
struct Generated
{
    int figures;
    int capacity;
    bool robbers;
};

QByteArray puzzleFile(const Generated &puzzle)
{
    QByteArray text = "title = \"Проба\"\nstatement = \"Все на правый берег.\"\n[boat]\nname = \"Лодка\"\n";
    text += "capacity = " + QByteArray::number(puzzle.capacity) + '\n';
    const int merchants = puzzle.robbers ? (puzzle.figures + 1) / 2 : puzzle.figures;
    QByteArrayList many;
    QByteArrayList few;
    for (int f = 0; f < puzzle.figures; ++f) {
        const QByteArray name = (f < merchants ? "Купец " : "Разбойник ") + QByteArray::number(f + 1);
        text += "[[figure]]\nname = \"" + name + "\"\nlabel = \"Ф" + QByteArray::number(f + 1) + "\"\n";
        (f < merchants ? few : many) << '"' + name + '"';
    }
    if (!many.isEmpty())
        text += "[[loss]]\nmany = [" + many.join(", ") + "]\nfew = [" + few.join(", ") + "]\nmessage = \"Ограбили!\"\n";
    return text;
}

// What either search counts.
struct Counts
{
    int positions = 0;
    int losing = 0;
    int shortest = -1;
    PlanCount plans;
};

// The plainest breadth-first search of a generated puzzle: a position is the left bank's figures and
// the boat's bank as one number, each one visited once through a flat array; from each position
// neither lost nor solved, each company the boat holds that stands at the boat crosses.
Counts plainSearch(const Generated &puzzle)
{
    const int n = puzzle.figures;
    const unsigned all = (1u << n) - 1;
    const unsigned merchants = puzzle.robbers ? (1u << ((n + 1) / 2)) - 1 : all;
    const unsigned robbers = all & ~merchants;
    std::vector<unsigned> companies;
    for (unsigned company = 1; company <= all; ++company)
        if (std::popcount(company) <= puzzle.capacity)
            companies.push_back(company);
    const unsigned boatRight = 1u << n;
    std::vector<int> depth(std::size_t(boatRight) * 2, -1);
    std::vector<PlanCount> ways(std::size_t(boatRight) * 2);
    std::vector<unsigned> queue {all};
    depth[all] = 0;
    ways[all] = 1;
    Counts counts;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const unsigned position = queue[next];
        const unsigned left = position & all;
        const bool right = position & boatRight;
        const unsigned unattended = right ? left : all & ~left;
        const int few = std::popcount(unattended & merchants);
        if (next > 0 && std::popcount(unattended & robbers) > few && few > 0) {
            ++counts.losing;
            continue;
        }
        if (left == 0) {
            if (counts.shortest < 0) {
                counts.shortest = depth[position];
                counts.plans = ways[position];
            }
            continue;
        }
        const unsigned here = right ? all & ~left : left;
        for (unsigned company : companies) {
            if ((company & here) != company)
                continue;
            const unsigned to = right ? left | company : (left & ~company) | boatRight;
            if (depth[to] < 0) {
                depth[to] = depth[position] + 1;
                queue.push_back(to);
            }
            if (depth[to] == depth[position] + 1)
                ways[to] += ways[position];
        }
    }
    counts.positions = int(queue.size());
    return counts;
}

// The two measured calls, named so that callgrind counts what runs inside them alone.
[[gnu::noinline]] Counts measuredOurs(const Puzzle &puzzle)
{
    const SearchSummary summary = summarizeStateSpace(puzzle);
    return {summary.positions, summary.losing, summary.shortestLength, summary.shortestPlans};
}

[[gnu::noinline]] Counts measuredPlain(const Generated &puzzle)
{
    return plainSearch(puzzle);
}

// The process's peak resident memory in KiB where the system tells it, else 0.
long long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// One search in this process, told on the command line: `--run ours|plain FIGURES CAPACITY ROBBERS`.
// Prints the counts and the peak memory.
int runOne(const QStringList &arguments)
{
    const Generated puzzle {arguments.value(3).toInt(), arguments.value(4).toInt(), arguments.value(5) == u"1"};
    Counts counts;
    if (arguments.value(2) == u"ours") {
        const LoadResult loaded = parsePuzzle(puzzleFile(puzzle), QStringLiteral("проба.toml"), QString());
        if (!loaded.definition) {
            std::fprintf(stderr, "%s\n", qPrintable(loaded.error));
            return 1;
        }
        counts = measuredOurs(loaded.definition->puzzle);
    } else {
        counts = measuredPlain(puzzle);
    }
    std::printf("%d %d %d %s %lld\n", counts.positions, counts.losing, counts.shortest,
        qPrintable(counts.plans.toString()), peakKilobytes());
    return 0;
}

// Starts this program on one search, under callgrind when `valgrind` is given: its output line, and
// the instructions callgrind counted inside the measured call (0 without it).
QStringList runChild(const QString &which, const Generated &puzzle, const QString &valgrind, long long &instructions)
{
    QStringList arguments {QStringLiteral("--run"), which, QString::number(puzzle.figures),
        QString::number(puzzle.capacity), puzzle.robbers ? QStringLiteral("1") : QStringLiteral("0")};
    QProcess child;
    if (valgrind.isEmpty()) {
        child.start(QCoreApplication::applicationFilePath(), arguments);
    } else {
        const QString measured = which == u"ours" ? QStringLiteral("*measuredOurs*") : QStringLiteral("*measuredPlain*");
        child.start(valgrind,
            QStringList {QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
                QStringLiteral("--toggle-collect=") + measured, QStringLiteral("--callgrind-out-file=/dev/null"),
                QCoreApplication::applicationFilePath()}
                + arguments);
    }
    child.waitForFinished(-1);
    static const QRegularExpression collected(QStringLiteral("Collected : (\\d+)"));
    const QRegularExpressionMatch match = collected.match(QString::fromLocal8Bit(child.readAllStandardError()));
    instructions = match.hasMatch() ? match.captured(1).toLongLong() : 0;
    return QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed().split(u' ');
}

// The fastest of a few interleaved rounds of both searches, in milliseconds.
std::pair<double, double> interleavedTimes(const Generated &generated, const Puzzle &puzzle)
{
    double ours = 1e9;
    double plain = 1e9;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        measuredOurs(puzzle);
        ours = std::min(ours, timer.nsecsElapsed() / 1e6);
        timer.restart();
        measuredPlain(generated);
        plain = std::min(plain, timer.nsecsElapsed() / 1e6);
    }
    return {ours, plain};
}

} // namespace

// Without arguments, the table of every generated puzzle; `--no-callgrind` leaves out the instructions.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == u"--run")
        return runOne(arguments);
    const QString valgrind = arguments.contains(QStringLiteral("--no-callgrind"))
        ? QString()
        : QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    std::printf("| figures | boat | loss | positions | instructions, ours | plain | ratio | time, ours | plain | "
                "peak memory, ours | plain |\n|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (bool robbers : {false, true})
        for (int capacity : {2, 3})
            for (int figures = 4; figures <= 16; ++figures) {
                const Generated generated {figures, capacity, robbers};
                const LoadResult loaded = parsePuzzle(puzzleFile(generated), QStringLiteral("проба.toml"), QString());
                if (!loaded.definition) {
                    std::fprintf(stderr, "%s\n", qPrintable(loaded.error));
                    return 1;
                }
                long long unused = 0;
                const QStringList ours = runChild(QStringLiteral("ours"), generated, QString(), unused);
                const QStringList plain = runChild(QStringLiteral("plain"), generated, QString(), unused);
                // Both must have counted the same before their costs mean anything.
                if (ours.size() != 5 || ours.mid(0, 4) != plain.mid(0, 4)) {
                    std::fprintf(stderr, "%d figures, boat for %d: the counts differ: %s / %s\n", figures, capacity,
                        qPrintable(ours.join(u' ')), qPrintable(plain.join(u' ')));
                    return 1;
                }
                long long oursInstructions = 0;
                long long plainInstructions = 0;
                if (!valgrind.isEmpty()) {
                    runChild(QStringLiteral("ours"), generated, valgrind, oursInstructions);
                    runChild(QStringLiteral("plain"), generated, valgrind, plainInstructions);
                }
                const auto [oursTime, plainTime] = interleavedTimes(generated, loaded.definition->puzzle);
                std::printf("| %d | %d | %s | %s | %.2fM | %.2fM | %.2f | %.2f ms | %.2f ms | %.1f MiB | %.1f MiB |\n",
                    figures, capacity, robbers ? "robbers" : "none", qPrintable(ours[0]), oursInstructions / 1e6,
                    plainInstructions / 1e6, plainInstructions > 0 ? double(oursInstructions) / plainInstructions : 0.0,
                    oursTime, plainTime, ours[4].toLongLong() / 1024.0, plain[4].toLongLong() / 1024.0);
                std::fflush(stdout);
            }
    return 0;
}
