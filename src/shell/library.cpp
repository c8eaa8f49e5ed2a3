// The list window of the puzzle files: read and searched off the GUI thread, each row opening its puzzle.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "library.h"

#include "crossingwindow.h"
#include "look.h"
#include "puzzlemap.h"
#include "screenfit.h"
#include "statespace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSet>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace velmiry {

namespace {

enum Column { Title, FigureCount, Shortest, Solved };

constexpr int kPathRole = Qt::UserRole;
// The reading hands its files over this often, so that rows come while the rest is read.
constexpr std::chrono::milliseconds kBatchTime(20);
// The problems line shows this many lines at most and scrolls the rest.
constexpr int kProblemLines = 5;
// The first line of the cache of searches: a search that counts differently gets a new number.
constexpr char kCacheHeader[] = "velmiry searches 2";
// A cache file larger than this is not read.
constexpr qint64 kMaxCacheSize = 16 * 1024 * 1024;

QString solvedText(bool solved)
{
    return solved ? QStringLiteral("решена") : QString();
}

// A number with its noun in the Russian form for that number: «1 переправа», «3 переправы», «7 переправ».
QString counted(int number, const char *one, const char *few, const char *many)
{
    const int tens = number % 100;
    const int units = number % 10;
    const char *word = tens >= 11 && tens <= 14 ? many : units == 1 ? one : units >= 2 && units <= 4 ? few : many;
    return QStringLiteral("%1 %2").arg(number).arg(QString::fromUtf8(word));
}

// The milliseconds of the steady clock, comparable between threads.
long long steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Why an entry named like a puzzle file is not read, or empty for a readable regular file, in the
// loader's words. Looks at the entry's type only: a pipe or a device is never opened, as opening one
// could wait for ever.
QString skipReason(const QFileInfo &info)
{
    if (QString why = unreadableReason(info); !why.isEmpty())
        return why;
    if (!info.isReadable())
        return QStringLiteral("нет прав на чтение файла");
    return {};
}

// The SHA-256 of a file's bytes, as far as the loader reads them; empty when it cannot be read.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.read(kMaxPuzzleFileSize + 1), QCryptographicHash::Sha256);
}

QString cachePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/velmiry/searches");
}

// The searches kept from earlier runs, by file hash; what is not understood is left out.
QHash<QByteArray, LibrarySearch> readSearchCache()
{
    QHash<QByteArray, LibrarySearch> cache;
    QFile file(cachePath());
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return cache;
    const QList<QByteArray> lines = file.read(kMaxCacheSize).split('\n');
    if (lines.value(0) != kCacheHeader)
        return cache;
    for (qsizetype l = 1; l < lines.size(); ++l) {
        const QList<QByteArray> fields = lines[l].split(' ');
        if (fields.size() != 3)
            continue;
        const QByteArray hash = QByteArray::fromHex(fields[0]);
        bool number = false;
        bool real = false;
        const int length = fields[1].toInt(&number);
        // A puzzle without a solution is as hard as can be.
        const double difficulty
            = length < 0 ? std::numeric_limits<double>::infinity() : fields[2].toDouble(&real);
        if (hash.size() == 32 && number && length >= -1 && (length < 0 || (real && std::isfinite(difficulty))))
            cache.insert(hash, {length, difficulty});
    }
    return cache;
}

// Replaces the cache file by these lengths; one writer at a time.
void writeSearchCache(const QHash<QByteArray, LibrarySearch> &cache)
{
    static QMutex writing;
    const QMutexLocker lock(&writing);
    QDir().mkpath(QFileInfo(cachePath()).absolutePath());
    QSaveFile file(cachePath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    QByteArray text = QByteArray(kCacheHeader) + '\n';
    for (auto length = cache.cbegin(); length != cache.cend(); ++length)
        text += length.key().toHex() + ' ' + QByteArray::number(length.value().shortest) + ' '
            + (length.value().shortest < 0 ? QByteArray("-") : QByteArray::number(length.value().difficulty, 'g', 17))
            + '\n';
    file.write(text);
    file.commit();
}

} // namespace

QStringList puzzleFolders()
{
    return QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("velmiry/puzzles"), QStandardPaths::LocateDirectory);
}

QStringList puzzleFiles(QStringList *skipped)
{
    QStringList files;
    std::set<QString> names;
    for (const QString &folder : puzzleFolders()) {
        const QDir dir(folder);
        const QFileInfoList entries = dir.entryInfoList(
            {QStringLiteral("*.toml")}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (const QString reason = skipReason(entry); !reason.isEmpty()) {
                if (skipped)
                    *skipped << printableText(QStringLiteral("%1: %2").arg(entry.filePath(), reason));
            } else if (names.insert(entry.fileName()).second) {
                files << entry.filePath();
            }
        }
    }
    return files;
}

LibraryWindow::LibraryWindow(bool teacher) : m_teacher(teacher)
{
    setObjectName(QStringLiteral("LibraryWindow"));
    setWindowTitle(QStringLiteral("Вельмиры. Сборник задач"));
    setGeometry(360, 150, 640, 440);
    setFont(arial16());
    setInfoBackground(this);
    keepOnScreen(this);

    auto *heading = new QLabel(QStringLiteral("Готовые задачи и задачи учителя"), this);
    heading->setFont(arial16(true));
    setColour(heading, QPalette::WindowText, kBlue);

    PuzzleList = new QTreeWidget(this);
    PuzzleList->setObjectName(QStringLiteral("PuzzleList"));
    PuzzleList->setAccessibleName(QStringLiteral("Задачи сборника"));
    PuzzleList->setHeaderLabels({QStringLiteral("Задача"), QStringLiteral("Фигур"),
        QStringLiteral("Кратчайшее решение"), QStringLiteral("Решена")});
    PuzzleList->setRootIsDecorated(false);
    PuzzleList->setUniformRowHeights(true);
    PuzzleList->setAllColumnsShowFocus(true);
    PuzzleList->header()->setSectionResizeMode(Title, QHeaderView::Stretch);
    PuzzleList->header()->setStretchLastSection(false);
    // The columns are as wide as their longest texts once and for all: measured again for every
    // row read and every search ended, thousands of rows would hold the window for seconds.
    const QFontMetrics metrics(PuzzleList->font());
    const QStringList widest[] {{}, {PuzzleList->headerItem()->text(FigureCount), QStringLiteral("16")},
        {PuzzleList->headerItem()->text(Shortest), QStringLiteral("переправ: 999"),
            QStringLiteral("не найдено за 999 секунд")},
        {PuzzleList->headerItem()->text(Solved), solvedText(true)}};
    for (int column = FigureCount; column <= Solved; ++column) {
        int width = 0;
        for (const QString &text : widest[column])
            width = std::max(width, metrics.horizontalAdvance(text));
        PuzzleList->header()->resizeSection(column, width + 2 * metrics.averageCharWidth());
    }
    heading->setBuddy(PuzzleList);
    connect(PuzzleList, &QTreeWidget::itemActivated, this, &LibraryWindow::openPuzzle);
    connect(PuzzleList, &QTreeWidget::currentItemChanged, this, &LibraryWindow::describeList);

    // However many files could not be read, the line of their reasons scrolls inside the window.
    Problems = new QLabel;
    Problems->setObjectName(QStringLiteral("Problems"));
    Problems->setTextFormat(Qt::PlainText);
    Problems->setWordWrap(true);
    Problems->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Problems->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Problems->setFocusPolicy(Qt::TabFocus);
    setColour(Problems, QPalette::WindowText, kRed);
    ProblemsArea = new QScrollArea(this);
    ProblemsArea->setObjectName(QStringLiteral("ProblemsArea"));
    ProblemsArea->setWidgetResizable(true);
    ProblemsArea->setFrameShape(QFrame::NoFrame);
    ProblemsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ProblemsArea->setWidget(Problems);
    ProblemsArea->viewport()->setAutoFillBackground(false);
    Problems->setAutoFillBackground(false);

    OpenButton = new QPushButton(QStringLiteral("Открыть"), this);
    OpenButton->setObjectName(QStringLiteral("OpenButton"));
    OpenButton->setAutoDefault(false);
    connect(OpenButton, &QPushButton::clicked, this, [this] { openPuzzle(PuzzleList->currentItem()); });
    CloseButton = new QPushButton(QStringLiteral("Закрыть"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setAutoDefault(false);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OpenButton);
    buttons->addWidget(CloseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(PuzzleList, 1);
    layout->addWidget(ProblemsArea);
    layout->addLayout(buttons);
    ProblemsArea->hide();

    m_watch.setInterval(100);
    connect(&m_watch, &QTimer::timeout, this, &LibraryWindow::watchSearches);
}

LibraryWindow::~LibraryWindow()
{
    stopWork();
    m_pool.waitForDone();
}

CrossingWindow *LibraryWindow::windowOf(const QString &path) const
{
    const auto entry = m_entries.find(path);
    return entry == m_entries.end() ? nullptr : entry->second.window.get();
}

bool LibraryWindow::busy() const
{
    return m_reading || !m_searches.empty();
}

void LibraryWindow::setSearchBound(std::chrono::milliseconds bound)
{
    m_bound = bound;
    m_watch.setInterval(std::clamp(int(bound.count()), 1, 100));
}

void LibraryWindow::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        startReading();
        PuzzleList->setFocus(Qt::TabFocusReason);
    }
    QDialog::showEvent(event);
}

void LibraryWindow::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous()) {
        stopWork();
        saveCache();
    }
    QDialog::hideEvent(event);
}

void LibraryWindow::startReading()
{
    orderByFiles();
    const int generation = ++m_generation;
    m_stopReading = std::make_shared<std::atomic_bool>(false);
    m_reading = true;
    m_newOrder.clear();
    m_newProblems.clear();
    m_placedRows = 0;
    describeList();
    QHash<QString, QByteArray> known;
    for (const auto &[path, entry] : m_entries)
        known.insert(path, entry.hash);
    // The folders, the files' bytes and the loader all wait on the disk: none of it on this thread.
    m_pool.start([this, generation, known, readCache = !m_cacheRead, stop = m_stopReading] {
        auto batch = std::make_shared<ReadBatch>();
        const QStringList files = puzzleFiles(&batch->skipped);
        if (readCache)
            batch->cache = readSearchCache();
        // Hands the files read so far to the window, on its own thread.
        const auto send = [&] {
            QMetaObject::invokeMethod(
                this, [this, generation, batch] { takeBatch(generation, batch); }, Qt::QueuedConnection);
        };
        auto sent = std::chrono::steady_clock::now();
        for (const QString &path : files) {
            if (stop->load())
                return;
            FileRead file;
            file.path = path;
            file.hash = fileHash(path);
            file.unchanged = !file.hash.isEmpty() && known.value(path) == file.hash;
            if (!file.unchanged)
                file.loaded = loadPuzzleFile(path);
            batch->files.push_back(std::move(file));
            if (std::chrono::steady_clock::now() - sent >= kBatchTime) {
                send();
                batch = std::make_shared<ReadBatch>();
                sent = std::chrono::steady_clock::now();
            }
        }
        batch->last = true;
        send();
    });
}

void LibraryWindow::takeBatch(int generation, const std::shared_ptr<ReadBatch> &batch)
{
    if (generation != m_generation)
        return;
    if (batch->cache) {
        m_cache = *batch->cache;
        m_cacheRead = true;
    }
    m_newProblems << batch->skipped;
    for (FileRead &file : batch->files) {
        m_newOrder << file.path;
        auto known = m_entries.find(file.path);
        // A file changed under a puzzle window that is open keeps its entry until the next opening.
        const bool playing = known != m_entries.end() && known->second.window && known->second.window->isVisible();
        // An unchanged file was in the entries when the reading began, and entries go only as it ends.
        const bool read = !file.unchanged && !playing;
        if (read) {
            Entry entry;
            entry.hash = file.hash;
            entry.loaded = std::move(file.loaded);
            for (const QString &warning : entry.loaded.warnings)
                std::fprintf(stderr, "предупреждение: %s\n", qPrintable(warning));
            if (!entry.loaded.definition)
                std::fprintf(stderr, "%s\n", qPrintable(entry.loaded.error));
            if (const auto cached = m_cache.constFind(entry.hash); cached != m_cache.cend()) {
                entry.found = Found::Length;
                entry.shortest = cached->shortest;
                entry.difficulty = cached->difficulty;
            }
            known = m_entries.insert_or_assign(file.path, std::move(entry)).first;
        }
        const Entry &entry = known->second;
        if (!entry.loaded.definition) {
            m_newProblems << entry.loaded.error;
            continue;
        }
        m_newProblems << entry.loaded.warnings;
        placeRow(m_placedRows++, file.path, entry, read);
        if (entry.found == Found::Waiting)
            startSearch(file.path, entry);
    }
    if (batch->last) {
        m_reading = false;
        while (PuzzleList->topLevelItemCount() > m_placedRows) {
            QTreeWidgetItem *row = PuzzleList->takeTopLevelItem(PuzzleList->topLevelItemCount() - 1);
            m_rows.remove(row->data(Title, kPathRole).toString());
            delete row;
        }
        const QSet<QString> present(m_newOrder.cbegin(), m_newOrder.cend());
        std::erase_if(m_entries, [&present](const auto &entry) {
            return !present.contains(entry.first) && !(entry.second.window && entry.second.window->isVisible());
        });
        m_order = m_newOrder;
        if (m_order.isEmpty())
            m_newProblems << QStringLiteral("Файлов задач нет. Положите их в папку %1")
                                 .arg(QDir::toNativeSeparators(
                                     QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                     + QStringLiteral("/velmiry/puzzles")));
        m_readOnce = true;
        if (m_searches.empty()) {
            saveCache();
            orderByDifficulty();
        }
    }
    // A list read before keeps its problems until the new ones are all known.
    if (batch->last || !m_readOnce)
        showProblems(m_newProblems);
    if (!PuzzleList->currentItem() && PuzzleList->topLevelItemCount() > 0)
        PuzzleList->setCurrentItem(PuzzleList->topLevelItem(0));
    OpenButton->setEnabled(PuzzleList->topLevelItemCount() > 0);
    describeList();
}

void LibraryWindow::placeRow(int index, const QString &path, const Entry &entry, bool read)
{
    QTreeWidgetItem *row = m_rows.value(path);
    if (row && PuzzleList->topLevelItem(index) == row) {
        if (read)
            showEntry(row, entry);
        return;
    }
    if (row) {
        // The rows before it are of files gone or read later, which come back in their turn.
        for (int r = PuzzleList->indexOfTopLevelItem(row) - 1; r >= index; --r) {
            QTreeWidgetItem *gone = PuzzleList->takeTopLevelItem(r);
            m_rows.remove(gone->data(Title, kPathRole).toString());
            delete gone;
        }
    } else {
        row = new QTreeWidgetItem;
        row->setData(Title, kPathRole, path);
        PuzzleList->insertTopLevelItem(index, row);
        m_rows.insert(path, row);
    }
    showEntry(row, entry);
}

void LibraryWindow::startSearch(const QString &path, const Entry &entry)
{
    auto search = std::make_shared<Search>();
    m_searches.push_back(search);
    m_watch.start();
    m_pool.start([this, path, hash = entry.hash, definition = entry.loaded.definition, search, bound = m_bound] {
        if (search->stop.load())
            return;
        const long long started = steadyMs();
        search->startedMs.store(started);
        const SearchSummary summary = summarizeStateSpace(definition->puzzle, false, &search->stop);
        const LibrarySearch found {summary.shortestLength, puzzleDifficulty(summary)};
        // A search that outlived its bound is given up, whether or not it saw the flag in time.
        const bool late = steadyMs() - started >= bound.count();
        if (late)
            search->bounded.store(true);
        QMetaObject::invokeMethod(
            this,
            [this, path, hash, search, found, stopped = summary.stopped || late] {
                takeSearch(path, hash, search, found, stopped);
            },
            Qt::QueuedConnection);
    });
}

void LibraryWindow::takeSearch(const QString &path, const QByteArray &hash, const std::shared_ptr<Search> &search,
    LibrarySearch found, bool stopped)
{
    std::erase(m_searches, search);
    if (!stopped) {
        m_cache.insert(hash, found);
        m_cacheChanged = true;
    }
    // A search stopped by closing the window is begun again at its next opening.
    const auto entry = m_entries.find(path);
    if (entry != m_entries.end() && entry->second.hash == hash && (!stopped || search->bounded.load())) {
        entry->second.found = stopped ? Found::Stopped : Found::Length;
        entry->second.shortest = found.shortest;
        entry->second.difficulty = stopped ? std::numeric_limits<double>::infinity() : found.difficulty;
        if (QTreeWidgetItem *row = m_rows.value(path)) {
            showEntry(row, entry->second);
            if (row == PuzzleList->currentItem())
                describeList();
        }
    }
    if (m_searches.empty()) {
        m_watch.stop();
        if (!m_reading) {
            saveCache();
            orderByDifficulty();
        }
    }
}

void LibraryWindow::orderByDifficulty()
{
    const auto difficulty = [this](const QTreeWidgetItem *row) {
        const auto entry = m_entries.find(row->data(Title, kPathRole).toString());
        return entry == m_entries.end() ? std::numeric_limits<double>::infinity() : entry->second.difficulty;
    };
    arrangeRows([&](const QTreeWidgetItem *a, const QTreeWidgetItem *b) { return difficulty(a) < difficulty(b); });
}

void LibraryWindow::orderByFiles()
{
    QHash<QString, qsizetype> place;
    for (qsizetype i = 0; i < m_order.size(); ++i)
        place.insert(m_order[i], i);
    arrangeRows([&place](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return place.value(a->data(Title, kPathRole).toString()) < place.value(b->data(Title, kPathRole).toString());
    });
}

void LibraryWindow::arrangeRows(const std::function<bool(const QTreeWidgetItem *, const QTreeWidgetItem *)> &before)
{
    QList<QTreeWidgetItem *> rows;
    for (int r = 0; r < PuzzleList->topLevelItemCount(); ++r)
        rows << PuzzleList->topLevelItem(r);
    // Equal ones keep their places: the rows are in the order of their files while they are read.
    QList<QTreeWidgetItem *> arranged = rows;
    std::stable_sort(arranged.begin(), arranged.end(), before);
    if (arranged == rows)
        return;
    QTreeWidgetItem *current = PuzzleList->currentItem();
    const QSignalBlocker quiet(PuzzleList);
    PuzzleList->invisibleRootItem()->takeChildren();
    PuzzleList->addTopLevelItems(arranged);
    if (current)
        PuzzleList->setCurrentItem(current);
}

void LibraryWindow::watchSearches()
{
    const long long now = steadyMs();
    for (const std::shared_ptr<Search> &search : m_searches) {
        const long long started = search->startedMs.load();
        if (started >= 0 && now - started >= m_bound.count()) {
            search->bounded.store(true);
            search->stop.store(true);
        }
    }
}

void LibraryWindow::stopWork()
{
    if (m_stopReading)
        m_stopReading->store(true);
    m_reading = false;
    for (const std::shared_ptr<Search> &search : m_searches)
        search->stop.store(true);
    m_searches.clear();
    m_watch.stop();
}

void LibraryWindow::saveCache()
{
    if (!m_cacheChanged)
        return;
    m_cacheChanged = false;
    // Only the files of the list are kept, so that the cache never grows past the folders.
    QHash<QByteArray, LibrarySearch> kept;
    for (const auto &[path, entry] : m_entries)
        if (const auto length = m_cache.constFind(entry.hash); length != m_cache.cend())
            kept.insert(length.key(), length.value());
    m_pool.start([kept] { writeSearchCache(kept); });
}

void LibraryWindow::showEntry(QTreeWidgetItem *row, const Entry &entry) const
{
    const PuzzleDefinition &definition = *entry.loaded.definition;
    const int figures = int(definition.puzzle.figures.size());
    QString shortest;
    QString heard;
    switch (entry.found) {
    case Found::Waiting:
        shortest = QStringLiteral("ищется…");
        heard = QStringLiteral("кратчайшее решение ищется");
        break;
    case Found::Length:
        shortest = entry.shortest < 0 ? QStringLiteral("нет решения")
                                      : QStringLiteral("переправ: %1").arg(entry.shortest);
        heard = entry.shortest < 0
            ? QStringLiteral("решения нет")
            : QStringLiteral("кратчайшее решение ") + counted(entry.shortest, "переправа", "переправы", "переправ");
        break;
    case Found::Stopped: {
        const QString bound = counted(int(m_bound.count() / 1000), "секунда", "секунды", "секунд");
        shortest = QStringLiteral("не найдено за %1").arg(bound);
        heard = QStringLiteral("кратчайшее решение не найдено: поиск остановлен через %1").arg(bound);
        break;
    }
    }
    row->setText(Title, definition.title);
    row->setText(FigureCount, QString::number(figures));
    row->setText(Shortest, shortest);
    row->setText(Solved, solvedText(entry.solved));
    row->setData(Title, Qt::AccessibleTextRole, definition.title);
    row->setData(FigureCount, Qt::AccessibleTextRole, QStringLiteral("фигур %1").arg(figures));
    row->setData(Shortest, Qt::AccessibleTextRole, heard);
    row->setData(Solved, Qt::AccessibleTextRole, entry.solved ? QStringLiteral("решена") : QStringLiteral("не решена"));
    const QString warnings = definition.warnings.join(u'\n');
    for (int column = Title; column <= Solved; ++column)
        row->setToolTip(column, warnings.isEmpty() ? QString() : Qt::convertFromPlainText(warnings));
    row->setData(Title, Qt::AccessibleDescriptionRole, warnings);
}

void LibraryWindow::describeList()
{
    const int rows = PuzzleList->topLevelItemCount();
    QStringList said;
    if (const QTreeWidgetItem *row = PuzzleList->currentItem()) {
        QStringList columns;
        for (int column = Title; column <= Solved; ++column)
            columns << row->data(column, Qt::AccessibleTextRole).toString();
        said << columns.join(QStringLiteral(", "));
    }
    // The count is told once it is known, not at every few files read.
    said << (m_reading ? QStringLiteral("Список ещё читается")
                       : QStringLiteral("В списке %1").arg(counted(rows, "задача", "задачи", "задач")));
    const QString description = said.join(QStringLiteral(". ")) + u'.';
    // A screen reader may speak every change of the description of the list it is in.
    if (description != PuzzleList->accessibleDescription())
        PuzzleList->setAccessibleDescription(description);
}

void LibraryWindow::showProblems(const QStringList &problems)
{
    // More than fit are counted first, so that the teacher knows how far the line scrolls.
    const QString count = problems.size() > kProblemLines
        ? QStringLiteral("Сообщений о файлах: %1 (прокрутите, чтобы прочитать все)\n").arg(problems.size())
        : QString();
    Problems->setText(count + problems.join(u'\n'));
    const int lines = std::min(int(problems.size()), kProblemLines);
    ProblemsArea->setFixedHeight(lines * Problems->fontMetrics().lineSpacing() + 2);
    ProblemsArea->setVisible(!problems.isEmpty());
}

void LibraryWindow::openPuzzle(QTreeWidgetItem *row)
{
    if (!row)
        return;
    const QString path = row->data(Title, kPathRole).toString();
    const auto found = m_entries.find(path);
    if (found == m_entries.end() || !found->second.loaded.definition)
        return;
    Entry &entry = found->second;
    if (!entry.window) {
        entry.window = std::make_unique<CrossingWindow>(entry.loaded.definition);
        entry.window->setObjectName(QStringLiteral("PuzzleWindow"));
        new PuzzleMap(entry.window.get(), m_teacher);
        connect(entry.window.get(), &CrossingWindow::solved, this, [this, path] {
            const auto solved = m_entries.find(path);
            if (solved == m_entries.end())
                return;
            solved->second.solved = true;
            if (QTreeWidgetItem *solvedRow = m_rows.value(path))
                showEntry(solvedRow, solved->second);
            describeList();
        });
    }
    entry.window->exec();
}

} // namespace velmiry
