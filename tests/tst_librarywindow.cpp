// The collection of teacher's puzzle files: where they are found, the list window, opening and solving one.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossingwindow.h"
#include "driver.h"
#include "forms.h"
#include "library.h"
#include "testmain.h"
#include "unit3.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTableWidget>
#include <QTreeWidget>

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

QStringList column(QTreeWidget *list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts << list->topLevelItem(row)->text(column);
    return texts;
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
    void theTaskMenuOpensTheList();
    void aMadeWindowHoldsEveryControlWithoutOverlap_data();
    void aMadeWindowHoldsEveryControlWithoutOverlap();

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_system;
    std::unique_ptr<Forms> m_forms;
};

void TestLibraryWindow::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    m_system = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->path()));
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
    const QStringList files = puzzleFiles();
    QCOMPARE(files.size(), 3);
    QVERIFY2(files[0].startsWith(m_home->path()) && files[0].endsWith(u"/a.toml"), qPrintable(files[0]));
    QVERIFY(files[1].endsWith(u"/broken.toml"));
    QVERIFY2(files[2].startsWith(m_system->path()) && files[2].endsWith(u"/b.toml"), qPrintable(files[2]));
}

void TestLibraryWindow::theListShowsEachPuzzleAndWhatIsWrongWithTheOthers()
{
    LibraryWindow *library = libraryWindow();
    library->open();
    auto *list = library->findChild<QTreeWidget *>(QStringLiteral("PuzzleList"));
    QVERIFY(list);
    QCOMPARE(column(list, 0), (QStringList {QStringLiteral("Моя задача"), QStringLiteral("Задача школы")}));
    QCOMPARE(column(list, 1), (QStringList {QStringLiteral("2"), QStringLiteral("2")}));
    QCOMPARE(column(list, 2), (QStringList {QStringLiteral("переправ: 3"), QStringLiteral("переправ: 3")}));
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
    QCOMPARE(library->focusWidget(), list);
    auto *problems = library->findChild<QLabel *>(QStringLiteral("Problems"));
    QVERIFY2(problems->text().contains(QStringLiteral("broken.toml:2:13:")), qPrintable(problems->text()));
    QVERIFY(problems->isVisible());
    library->close();

    // A file written while the program runs is read at the next opening.
    write(m_system->filePath(QStringLiteral("velmiry/puzzles")), QStringLiteral("c.toml"),
        puzzle(QStringLiteral("Новая")));
    library->open();
    QCOMPARE(list->topLevelItemCount(), 3);
    library->close();
}

void TestLibraryWindow::enterOpensThePuzzleAndASolvedOneIsMarked()
{
    LibraryWindow *library = libraryWindow();
    library->open();
    auto *list = library->findChild<QTreeWidget *>(QStringLiteral("PuzzleList"));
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
    QByteArray text = QStringLiteral("title = \"Много\"\nstatement = \"Все на тот берег.\"\n"
                                     "[boat]\nname = \"Лодка\"\ncapacity = %1\n")
                          .arg(capacity)
                          .toUtf8();
    for (int f = 1; f <= figures; ++f)
        text += QStringLiteral("[[figure]]\nname = \"Путник %1\"\nlabel = \"П%1\"\n").arg(f).toUtf8();
    const LoadResult loaded = parsePuzzle(text, QStringLiteral("много.toml"), QString());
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
