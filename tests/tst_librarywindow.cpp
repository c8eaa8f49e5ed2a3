// The collection of teacher's puzzle files: where they are found, the list window, opening and solving one.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "badinputs.h"
#include "crossingwindow.h"
#include "driver.h"
#include "forms.h"
#include "library.h"
#include "statespace.h"
#include "testmain.h"
#include "unit3.h"

#include <QAccessible>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTableWidget>
#include <QTextDocument>

#include <map>
#include <QTreeWidget>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace velmiry;
using namespace velmiry::test;

namespace {

QByteArray puzzle(const QString &title)
{
    return QStringLiteral(R"(title = "%1"
statement = "Кот и мышь."
[boat]
name = "Лодка"
capacity = 1
ferryman = true
crosses_empty = true
[[figure]]
name = "Кот"
label = "К"
[[figure]]
name = "Мышь"
label = "М"
[[loss]]
who = ["Кот"]
whom = ["Мышь"]
message = "Кот поймал мышь! Начните заново"
)")
        .arg(title)
        .toUtf8();
}

void write(const QString &folder, const QString &name, const QByteArray &text)
{
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(file.fileName()));
    file.write(text);
}

// A puzzle of travellers with no losses: its search grows fast with the figures.
QByteArray travellers(int figures, int capacity)
{
    QByteArray text = QStringLiteral("title = \"Много\"\nstatement = \"Все на тот берег.\"\n"
                                     "[boat]\nname = \"Лодка\"\ncapacity = %1\n")
                          .arg(capacity)
                          .toUtf8();
    for (int f = 1; f <= figures; ++f)
        text += QStringLiteral("[[figure]]\nname = \"Путник %1\"\nlabel = \"П%1\"\n").arg(f).toUtf8();
    return text;
}

// The list of a library window, once its files are read and searched.
QTreeWidget *readList(LibraryWindow *library)
{
    auto *list = library->findChild<QTreeWidget *>(QStringLiteral("PuzzleList"));
    if (!QTest::qWaitFor([library] { return !library->busy(); }, 60000))
        qWarning("the list is still busy");
    return list;
}

QStringList column(QTreeWidget *list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts << list->topLevelItem(row)->text(column);
    return texts;
}

// What of `text` a teacher must never see: a control character but the line break, or one that turns
// the direction of the text; empty when there is none.
QString controlIn(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\n') || (u >= 0x7f && u <= 0x9f) || (u >= 0x202a && u <= 0x202e)
            || (u >= 0x2066 && u <= 0x2069))
            return QStringLiteral("U+%1 in %2").arg(int(u), 4, 16, QLatin1Char('0')).arg(printableText(text));
    }
    return {};
}

} // namespace

class TestLibraryWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void filesAreFoundInEveryDataFolderTheUsersFirst();
    void theListShowsEachPuzzleAndWhatIsWrongWithTheOthers();
    void enterOpensThePuzzleAndASolvedOneIsMarked();
    void aLongSearchLeavesTheWindowFree();
    void searchesAreKeptByTheFilesBytes();
    void theLibraryGoesFromEasyToHard();
    void aSearchPastItsBoundSaysSo();
    void manyBrokenFilesStayInsideTheScreen();
    void everyBadInputIsToldAsTheCheckTellsIt_data();
    void everyBadInputIsToldAsTheCheckTellsIt();
    void theListIsHeardWithItsColumnsNamed();
    void theTaskMenuOpensTheList();
    void aMadeWindowHoldsEveryControlWithoutOverlap_data();
    void aMadeWindowHoldsEveryControlWithoutOverlap();

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_system;
    std::unique_ptr<QTemporaryDir> m_cache;
    std::unique_ptr<Forms> m_forms;
};

void TestLibraryWindow::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    m_system = std::make_unique<QTemporaryDir>();
    m_cache = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->path()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache->path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_system->path()));
    const QString mine = m_home->filePath(QStringLiteral("velmiry/puzzles"));
    const QString school = m_system->filePath(QStringLiteral("velmiry/puzzles"));
    write(mine, QStringLiteral("a.toml"), puzzle(QStringLiteral("Моя задача")));
    write(mine, QStringLiteral("broken.toml"), "title = \"Сломана\"\nstatement = 5\n");
    write(school, QStringLiteral("a.toml"), puzzle(QStringLiteral("Скрытая задача")));
    write(school, QStringLiteral("b.toml"), puzzle(QStringLiteral("Задача школы")));
    write(school, QStringLiteral("notes.txt"), "не задача");
    m_forms = std::make_unique<Forms>();
}

void TestLibraryWindow::cleanup()
{
    m_forms.reset();
}

void TestLibraryWindow::filesAreFoundInEveryDataFolderTheUsersFirst()
{
    // Entries named like puzzle files that are none are skipped with their reasons, never opened:
    // opening a pipe would wait for ever.
    const QString mine = m_home->filePath(QStringLiteral("velmiry/puzzles"));
    QDir(mine).mkdir(QStringLiteral("folder.toml"));
    QFile::link(QDir(mine).filePath(QStringLiteral("nowhere")), QDir(mine).filePath(QStringLiteral("gone.toml")));
    QStringList reasons {QStringLiteral("folder.toml: это папка, а не файл"),
        QStringLiteral("gone.toml: ссылка ведёт к файлу, которого нет")};
#ifdef Q_OS_UNIX
    QVERIFY(::mkfifo(QFile::encodeName(QDir(mine).filePath(QStringLiteral("pipe.toml"))).constData(), 0644) == 0);
    reasons << QStringLiteral("pipe.toml: это не обычный файл (канал, сокет или устройство), такой не читается");
#endif
    QStringList skipped;
    const QStringList files = puzzleFiles(&skipped);
    QCOMPARE(files.size(), 3);
    QVERIFY2(files[0].startsWith(m_home->path()) && files[0].endsWith(u"/a.toml"), qPrintable(files[0]));
    QVERIFY(files[1].endsWith(u"/broken.toml"));
    QVERIFY2(files[2].startsWith(m_system->path()) && files[2].endsWith(u"/b.toml"), qPrintable(files[2]));
    QCOMPARE(skipped.size(), reasons.size());
    // Each in the very words --check uses, whole.
    for (const QString &reason : reasons)
        QVERIFY2(skipped.count(QDir(mine).filePath(reason)) == 1, qPrintable(skipped.join(u'\n')));

    // The list names them among its problems.
    LibraryWindow *library = libraryWindow();
    library->open();
    readList(library);
    const QString problems = library->findChild<QLabel *>(QStringLiteral("Problems"))->text();
    for (const QString &reason : reasons)
        QVERIFY2(problems.split(u'\n').contains(QDir(mine).filePath(reason)), qPrintable(problems));
    library->close();
}

void TestLibraryWindow::theListShowsEachPuzzleAndWhatIsWrongWithTheOthers()
{
    // A picture that is not there is a warning for the teacher, in the list and on its row.
    write(m_system->filePath(QStringLiteral("velmiry/puzzles")), QStringLiteral("c.toml"),
        puzzle(QStringLiteral("С картинкой")).replace("label = \"К\"", "label = \"К\"\npicture = \"нет.svg\""));
    LibraryWindow *library = libraryWindow();
    library->open();
    QTreeWidget *list = readList(library);
    QVERIFY(list);
    QCOMPARE(column(list, 0),
        (QStringList {QStringLiteral("Моя задача"), QStringLiteral("Задача школы"), QStringLiteral("С картинкой")}));
    QCOMPARE(column(list, 1), (QStringList {QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2")}));
    QCOMPARE(column(list, 2),
        (QStringList {QStringLiteral("переправ: 3"), QStringLiteral("переправ: 3"), QStringLiteral("переправ: 3")}));
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
    QCOMPARE(library->focusWidget(), list);
    auto *problems = library->findChild<QLabel *>(QStringLiteral("Problems"));
    QVERIFY2(problems->text().contains(QStringLiteral("broken.toml:2:13:")), qPrintable(problems->text()));
    QVERIFY2(problems->text().contains(QStringLiteral("c.toml:11:11:")) && problems->text().contains(u"нет.svg"),
        qPrintable(problems->text()));
    QVERIFY(list->topLevelItem(2)->toolTip(0).contains(u"нет.svg"));
    QVERIFY(list->topLevelItem(0)->toolTip(0).isEmpty());
    QVERIFY(problems->isVisible());
    library->close();

    // A file written while the program runs is read at the next opening, those gone are left out,
    // and a file one of them hid comes to light.
    write(m_system->filePath(QStringLiteral("velmiry/puzzles")), QStringLiteral("d.toml"),
        puzzle(QStringLiteral("Новая")));
    QFile::remove(m_home->filePath(QStringLiteral("velmiry/puzzles/a.toml")));
    QFile::remove(m_system->filePath(QStringLiteral("velmiry/puzzles/c.toml")));
    library->open();
    readList(library);
    QCOMPARE(column(list, 0),
        (QStringList {QStringLiteral("Скрытая задача"), QStringLiteral("Задача школы"), QStringLiteral("Новая")}));
    library->close();
}

void TestLibraryWindow::enterOpensThePuzzleAndASolvedOneIsMarked()
{
    LibraryWindow *library = libraryWindow();
    library->open();
    QTreeWidget *list = readList(library);
    const QString path = list->topLevelItem(0)->data(0, Qt::UserRole).toString();
    QString caption;
    QString lastRow;
    QTimer::singleShot(0, library, [&] {
        auto *window = qobject_cast<CrossingWindow *>(QApplication::activeModalWidget());
        if (!window)
            return;
        caption = window->windowTitle();
        play(window, QStringLiteral("Мышь ->; пусто <-; Кот ->"));
        lastRow = protocolRow(window, 3);
        window->close();
    });
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(caption, QStringLiteral("Вельмиры. Моя задача"));
    QCOMPARE(lastRow, QStringLiteral("|К|->|К М "));
    QVERIFY(library->windowOf(path));
    QCOMPARE(list->topLevelItem(0)->text(3), QStringLiteral("решена"));
    QCOMPARE(list->topLevelItem(1)->text(3), QString());
    QCOMPARE(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Description),
        QStringLiteral("Моя задача, фигур 2, кратчайшее решение 3 переправы, решена. В списке 2 задачи."));
    library->close();

    // The mark and the window stay at the next opening.
    CrossingWindow *window = library->windowOf(path);
    library->open();
    readList(library);
    QCOMPARE(column(list, 3), (QStringList {QStringLiteral("решена"), QString()}));
    QVERIFY(library->windowOf(path) == window);
    library->close();
}

void TestLibraryWindow::aLongSearchLeavesTheWindowFree()
{
    write(m_home->filePath(QStringLiteral("velmiry/puzzles")), QStringLiteral("big.toml"), travellers(16, 3));
    LibraryWindow *library = libraryWindow();
    auto *list = library->findChild<QTreeWidget *>(QStringLiteral("PuzzleList"));
    // The event loop's turns, counted from when the large puzzle's row shows it is searched until
    // its result: a search on this thread leaves a turn or two between, one off it a turn for every
    // few microseconds it runs.
    int turns = 0;
    QTimer turn;
    turn.setInterval(0);
    connect(&turn, &QTimer::timeout, [&turns] { ++turns; });
    turn.start();
    int searchedFrom = -1;
    int foundAt = -1;
    QStringList shown;
    connect(list->model(), &QAbstractItemModel::dataChanged, &turn, [&](const QModelIndex &changed) {
        const QTreeWidgetItem *row = list->topLevelItem(changed.row());
        if (!row || row->text(0) != u"Много")
            return;
        shown << row->text(2);
        if (row->text(2) == u"ищется…" && searchedFrom < 0)
            searchedFrom = turns;
        else if (!row->text(2).isEmpty() && row->text(2) != u"ищется…" && foundAt < 0)
            foundAt = turns;
    });
    library->open();
    QTRY_VERIFY(searchedFrom >= 0);
    QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("Много"));
    QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("16"));

    // Closed while it searches, the window is free at once; opened again, it searches anew.
    if (foundAt < 0) {
        library->close();
        QVERIFY(!library->busy());
        library->open();
    }
    readList(library);
    QVERIFY2(foundAt - searchedFrom >= 20, qPrintable(QStringLiteral("%1 %2").arg(searchedFrom).arg(foundAt)));
    QVERIFY2(list->topLevelItem(1)->text(2).startsWith(u"переправ: "), qPrintable(list->topLevelItem(1)->text(2)));
    // The search stopped by closing is no search stopped by its bound.
    QVERIFY2(shown.filter(QStringLiteral("не найдено")).isEmpty(), qPrintable(shown.join(u'|')));
    library->close();
}

void TestLibraryWindow::searchesAreKeptByTheFilesBytes()
{
    // A cache from an earlier run says 99 crossings and hard for the bytes of a.toml, 7 crossings and
    // easier than any for other bytes, and that is believed: the list goes from easy to hard.
    const QString mine = m_home->filePath(QStringLiteral("velmiry/puzzles"));
    const QString path = QDir(mine).filePath(QStringLiteral("a.toml"));
    const QString cache = m_cache->filePath(QStringLiteral("velmiry/searches"));
    const auto hashOf = [](const QByteArray &bytes) {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    };
    write(m_cache->filePath(QStringLiteral("velmiry")), QStringLiteral("searches"),
        "velmiry searches 2\n" + hashOf(puzzle(QStringLiteral("Моя задача"))) + " 99 150\nнеразбериха\n"
            + hashOf(puzzle(QStringLiteral("Моя загача"))) + " 7 1\n");
    LibraryWindow *library = libraryWindow();
    library->open();
    QTreeWidget *list = readList(library);
    QCOMPARE(column(list, 0), (QStringList {QStringLiteral("Задача школы"), QStringLiteral("Моя задача")}));
    QCOMPARE(column(list, 2), (QStringList {QStringLiteral("переправ: 3"), QStringLiteral("переправ: 99")}));
    library->close();

    // What the list searched is kept for the next start.
    QTRY_VERIFY([&] {
        QFile file(cache);
        return file.open(QIODevice::ReadOnly)
            && file.readAll().contains(hashOf(puzzle(QStringLiteral("Задача школы"))) + " 3 ");
    }());

    // The same size and time of change but other bytes: the file is read again, its search is that
    // of its new bytes.
    const QDateTime modified = QFileInfo(path).lastModified();
    const QByteArray changed = puzzle(QStringLiteral("Моя загача"));
    QCOMPARE(changed.size(), puzzle(QStringLiteral("Моя задача")).size());
    write(mine, QStringLiteral("a.toml"), changed);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    library->open();
    readList(library);
    QCOMPARE(column(list, 0), (QStringList {QStringLiteral("Моя загача"), QStringLiteral("Задача школы")}));
    QCOMPARE(column(list, 2), (QStringList {QStringLiteral("переправ: 7"), QStringLiteral("переправ: 3")}));
    library->close();
}

// The library's own puzzles, from the easiest to the hardest by what their searches found.
void TestLibraryWindow::theLibraryGoesFromEasyToHard()
{
    const QDir shipped(QStringLiteral(VELMIRY_SOURCE_DIR "/puzzles"));
    const QString school = m_system->filePath(QStringLiteral("velmiry/puzzles"));
    QDir(m_home->filePath(QStringLiteral("velmiry/puzzles"))).removeRecursively();
    QDir(school).removeRecursively();
    QVERIFY(QDir().mkpath(school));
    std::map<QString, double> difficulty; // by title
    for (const QString &name : shipped.entryList(QDir::Files)) {
        QVERIFY(QFile::copy(shipped.filePath(name), QDir(school).filePath(name)));
        if (!name.endsWith(QStringLiteral(".toml")))
            continue;
        const LoadResult loaded = loadPuzzleFile(shipped.filePath(name));
        QVERIFY2(loaded.definition, qPrintable(loaded.error));
        difficulty[loaded.definition->title] = puzzleDifficulty(summarizeStateSpace(loaded.definition->puzzle));
    }
    LibraryWindow *library = libraryWindow();
    library->open();
    const QStringList titles = column(readList(library), 0);
    QCOMPARE(titles.size(), int(difficulty.size()));
    for (qsizetype r = 1; r < titles.size(); ++r)
        QVERIFY2(difficulty.at(titles[r - 1]) <= difficulty.at(titles[r]), qPrintable(titles.join(u'|')));
    library->close();
    // Opened again, it reads the files in their order and ends in the same one.
    library->open();
    QCOMPARE(column(readList(library), 0), titles);
    library->close();
}

void TestLibraryWindow::aSearchPastItsBoundSaysSo()
{
    LibraryWindow *library = libraryWindow();
    library->setSearchBound(std::chrono::milliseconds(0));
    library->open();
    QTreeWidget *list = readList(library);
    QCOMPARE(column(list, 2),
        (QStringList {QStringLiteral("не найдено за 0 секунд"), QStringLiteral("не найдено за 0 секунд")}));
    library->close();
    // Not kept: a later start searches again.
    QVERIFY(!QFile::exists(m_cache->filePath(QStringLiteral("velmiry/searches"))));
}

void TestLibraryWindow::manyBrokenFilesStayInsideTheScreen()
{
    const QString mine = m_home->filePath(QStringLiteral("velmiry/puzzles"));
    for (int f = 0; f < 80; ++f)
        write(mine, QStringLiteral("broken%1.toml").arg(f), "title = \"Сломана\"\nstatement = 5\n");
    const QString marked = QStringLiteral("<font size=7 color=green>ВСЁ ХОРОШО<.toml");
    write(mine, marked, "title = 5\n");
    LibraryWindow *library = libraryWindow();
    library->open();
    readList(library);
    QVERIFY(QTest::qWaitForWindowExposed(library));
    const QRect area = library->screen()->availableGeometry();
    QVERIFY2(area.contains(library->frameGeometry()),
        qPrintable(QStringLiteral("%1x%2").arg(library->frameGeometry().width()).arg(library->frameGeometry().height())));
    for (const char *name : {"OpenButton", "CloseButton", "PuzzleList"}) {
        auto *control = library->findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(library->rect().contains(control->geometry()), name);
    }
    // A file's name is shown as it is written, never as markup.
    auto *problems = library->findChild<QLabel *>(QStringLiteral("Problems"));
    QCOMPARE(problems->textFormat(), Qt::PlainText);
    QVERIFY(problems->text().contains(marked));
    QVERIFY2(problems->text().startsWith(QStringLiteral("Сообщений о файлах: 82 ")), qPrintable(problems->text().left(80)));
    library->close();
}

void TestLibraryWindow::everyBadInputIsToldAsTheCheckTellsIt_data()
{
    addBadInputs();
}

// Whatever the puzzles folder holds, the list is read to its end and says what --check says of each
// file: a refused one among the problems, one accepted with a warning as a row and among them.
void TestLibraryWindow::everyBadInputIsToldAsTheCheckTellsIt()
{
    QFETCH(QString, kind);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
#ifndef Q_OS_UNIX
    if (kind.contains(u"pipe") || kind == u"device")
        QSKIP("pipes and devices live in the file system on Unix only");
#endif
    const QString mine = m_home->filePath(QStringLiteral("velmiry/puzzles"));
    const QStringList files = plantInput(kind, mine, m_home->path());
    if (kind == u"no permission" && QFileInfo(files[0]).isReadable())
        QSKIP("the tests run as a user who reads every file");
    LibraryWindow *library = libraryWindow();
    library->open();
    QVERIFY2(QTest::qWaitFor([library] { return !library->busy(); }, 60000), "the list hangs");
    auto *list = library->findChild<QTreeWidget *>(QStringLiteral("PuzzleList"));
    const auto shown = [this, &mine](QString text) {
        return text.replace(mine + u'/', QString())
            .replace(m_home->path(), QString())
            .replace(m_system->path(), QString());
    };
    const QString problems = shown(library->findChild<QLabel *>(QStringLiteral("Problems"))->text());
    QStringList texts {problems};
    QStringList tips;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        const QTreeWidgetItem *row = list->topLevelItem(r);
        QTextDocument tip;
        tip.setHtml(row->toolTip(0));
        tips << shown(tip.toPlainText()).replace(QChar::Nbsp, u' ');
        for (int c = 0; c < list->columnCount(); ++c)
            texts << shown(row->text(c)) << shown(row->toolTip(c))
                  << shown(row->data(c, Qt::AccessibleTextRole).toString())
                  << shown(row->data(c, Qt::AccessibleDescriptionRole).toString());
    }
    // The good file planted beside is a row; the bad one too when --check accepts it.
    QCOMPARE(column(list, 0).count(QStringLiteral("Проба")), exitCode == 0 ? 2 : 1);
    // Nothing said of a file accepted without a word: the one problem is of the broken file beside.
    if (says.isEmpty())
        QVERIFY2(!problems.contains(u'\n') && problems.startsWith(u"broken.toml:"), qPrintable(problems));
    else
        QVERIFY2(problems.contains(says), qPrintable(problems));
    if (exitCode == 0 && !says.isEmpty())
        QVERIFY2(tips.filter(says).size() == 1, qPrintable(tips.join(u'\n')));
    for (const QString &text : texts) {
        QVERIFY2(controlIn(text).isEmpty(), qPrintable(controlIn(text)));
        QVERIFY2(!text.contains(QStringLiteral("SECRET")) && !text.contains(QStringLiteral("root")),
            qPrintable(text));
    }
    library->close();
}

void TestLibraryWindow::theListIsHeardWithItsColumnsNamed()
{
    LibraryWindow *library = libraryWindow();
    library->open();
    auto *list = library->findChild<QTreeWidget *>(QStringLiteral("PuzzleList"));
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(list);
    QCOMPARE(tree->text(QAccessible::Description), QStringLiteral("Список ещё читается."));
    readList(library);
    QCOMPARE(tree->text(QAccessible::Description),
        QStringLiteral("Моя задача, фигур 2, кратчайшее решение 3 переправы, не решена. В списке 2 задачи."));
    list->setCurrentItem(list->topLevelItem(1));
    QCOMPARE(tree->text(QAccessible::Description),
        QStringLiteral("Задача школы, фигур 2, кратчайшее решение 3 переправы, не решена. В списке 2 задачи."));
    // Moving along the list, each cell is heard with its column's name.
    QAccessibleTableInterface *table = tree->tableInterface();
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
        cells << table->cellAt(1, column)->text(QAccessible::Name);
    QCOMPARE(cells,
        (QStringList {QStringLiteral("Задача школы"), QStringLiteral("фигур 2"),
            QStringLiteral("кратчайшее решение 3 переправы"), QStringLiteral("не решена")}));
    library->close();
}

void TestLibraryWindow::theTaskMenuOpensTheList()
{
    Form3->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
    QCOMPARE(Form3->MenuItem2->text(), QStringLiteral("Сборник задач"));
    bool opened = false;
    QTimer::singleShot(0, Form3, [&] {
        opened = QApplication::activeModalWidget() == libraryWindow();
        if (QApplication::activeModalWidget())
            QApplication::activeModalWidget()->close();
    });
    Form3->MenuItem2->trigger();
    QVERIFY(opened);
    Form3->hide();
}

void TestLibraryWindow::aMadeWindowHoldsEveryControlWithoutOverlap_data()
{
    QTest::addColumn<int>("figures");
    QTest::addColumn<int>("capacity");
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("six") << 6 << 2;
    QTest::newRow("sixteen, boat for three") << 16 << 3;
}

void TestLibraryWindow::aMadeWindowHoldsEveryControlWithoutOverlap()
{
    QFETCH(int, figures);
    QFETCH(int, capacity);
    const LoadResult loaded = parsePuzzle(travellers(figures, capacity), QStringLiteral("много.toml"), QString());
    QVERIFY2(loaded.definition, qPrintable(loaded.error));
    CrossingWindow window(loaded.definition);
    const WindowLayout &layout = window.windowLayout();
    QCOMPARE(int(layout.figures.size()), figures);

    // Each picture, on either bank, lies in the picture area and apart from the others and the
    // river; the boat lies on the river's water.
    const QRect area(0, 0, layout.geometry.width(), layout.river.bottom() + 1);
    std::vector<QRect> pictures {layout.river};
    for (Bank bank : {Bank::Left, Bank::Right}) {
        for (const Place &place : layout.figures)
            pictures.emplace_back(place.x(bank), place.top, place.width, place.height);
        QVERIFY(layout.river.contains(QRect(layout.boat.x(bank), layout.boat.top, layout.boat.width, layout.boat.height)));
    }
    QVERIFY(!QRect(layout.boat.leftX, layout.boat.top, layout.boat.width, layout.boat.height)
            .intersects(QRect(layout.boat.rightX, layout.boat.top, layout.boat.width, layout.boat.height)));
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        QVERIFY2(area.contains(pictures[a]), qPrintable(QStringLiteral("picture %1").arg(a)));
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            QVERIFY2(!pictures[a].intersects(pictures[b]), qPrintable(QStringLiteral("%1 and %2").arg(a).arg(b)));
    }

    // Every control is inside the window and none covers another.
    const QRect client(QPoint(0, 0), layout.geometry.size());
    const QStringList names {QStringLiteral("Memo1"), QStringLiteral("StringGrid1"), QStringLiteral("Label1"),
        QStringLiteral("CheckGroup1"), QStringLiteral("RadioGroup1"), QStringLiteral("Button1"),
        QStringLiteral("Button3")};
    std::vector<QRect> controls;
    for (const QString &name : names) {
        auto *control = window.findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        QVERIFY2(client.contains(control->geometry()), qPrintable(name));
        controls.push_back(control->geometry());
    }
    for (std::size_t a = 0; a < controls.size(); ++a)
        for (std::size_t b = a + 1; b < controls.size(); ++b)
            QVERIFY2(!controls[a].intersects(controls[b]), qPrintable(names[int(a)] + u' ' + names[int(b)]));

    // The protocol's bank columns hold every label at once.
    const QFontMetrics metrics(protocolTable(&window)->font());
    QString everyone;
    for (int f = 1; f <= figures; ++f)
        everyone += QStringLiteral("П%1 ").arg(f);
    QVERIFY(layout.columnWidths[1] >= metrics.horizontalAdvance(everyone));
}

VELMIRY_TEST_MAIN(TestLibraryWindow)
#include "tst_librarywindow.moc"
