// Start-up, the task menu, its solved marks, modal opening, the About window and ending the program.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver.h"
#include "given.h"
#include "programinfo.h"
#include "forms.h"
#include "catalogue.h"
#include "crossingwindow.h"
#include "qttexts.h"
#include "solutions.h"
#include "testmain.h"
#include "unit2.h"
#include "unit3.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace velmiry;
using namespace velmiry::test;

namespace {

const QString kMark = QStringLiteral("Задача решена");

// Built anew on each call, because the labels exist only after initTestCase() has made the forms.
// The order follows the label names, not the rows of the menu: Label4 belongs to Button3 and
// Label5 to Button4, which stands above it.
QList<QLabel *> marks()
{
    return {Form3->Label2, Form3->Label3, Form3->Label4, Form3->Label5, Form3->Label6};
}

} // namespace

// Qt Test runs the slots in the order declared, and they share one set of forms with its state, so
// the order matters. Windows must be counted before a test asks for one, and the marks found empty
// before a puzzle is solved. The first test leaves the task menu shown for those after it, and
// closing that menu comes last.
class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startUpCreatesEveryWindowHidden();
    void taskMenuLayout();
    void buttonsOpenTheirWindowsModally_data();
    void buttonsOpenTheirWindowsModally();
    void eachOpeningRestartsTheStepCounter();
    void solvedMarkIsWrittenOnlyByItsPuzzleAndStays();
    void aboutWindowKeepsTypedText();
    void qtOwnTextsAreRussian();
    void closingTheTaskMenuEndsTheProgram();

private:
    std::unique_ptr<Forms> m_forms;
};

void TestShell::initTestCase()
{
    m_forms = std::make_unique<Forms>();
}

void TestShell::startUpCreatesEveryWindowHidden()
{
    // Start-up makes the task menu alone; each other window is made, hidden, when first asked for.
    const auto dialogs = [] {
        // The cast gives null for a window that is no QDialog, so the task menu is not counted.
        return std::ranges::count_if(
            QApplication::topLevelWidgets(), [](QWidget *top) { return qobject_cast<QDialog *>(top); });
    };
    QCOMPARE(dialogs(), 0);
    // Naming the forms in this list is what makes them, so the count of 0 has to be taken before
    // it and goes to 6 after it: seven windows less the task menu.
    const QList<QWidget *> windows {Form3, Form1, Form2, Form4, Form5, Form6, Form7};
    QCOMPARE(dialogs(), windows.size() - 1);
    const QStringList names {"Form3", "Form1", "Form2", "Form4", "Form5", "Form6", "Form7"};
    for (int i = 0; i < windows.size(); ++i) {
        QVERIFY(windows[i]);
        QCOMPARE(windows[i]->objectName(), names[i]);
        QVERIFY(!windows[i]->isVisible());
    }
    for (QLabel *mark : marks())
        QCOMPARE(mark->text(), QString());

    Form3->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
    for (QWidget *window : windows.mid(1))
        QVERIFY(!window->isVisible());
}

void TestShell::taskMenuLayout()
{
    QCOMPARE(Form3->windowTitle(), QStringLiteral("Вельмиры"));
    QCOMPARE(Form3->geometry(), test::given("Form3"));
    QCOMPARE(Form3->menuBar()->objectName(), QStringLiteral("MainMenu1"));
    QCOMPARE(Form3->menuBar()->actions(), (QList<QAction *> {Form3->MenuItem1, Form3->MenuItem2}));
    QCOMPARE(Form3->MenuItem1->objectName(), QStringLiteral("MenuItem1"));
    QCOMPARE(Form3->MenuItem1->text(), QStringLiteral("О программе"));
    QCOMPARE(Form3->Label1->text(), QStringLiteral("Выберите задачу"));
    QCOMPARE(Form3->Label1->geometry(), QRect(8, 8, 416, 18));
    QCOMPARE(Form3->Label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    // One row of the menu from top to bottom. The buttons stand 48 apart, and a mark starts 8
    // below the top of its button (40 and 48, 88 and 96), except in the row of Button4, where both
    // start at 136.
    struct Expected
    {
        QPushButton *button;
        const char *caption;
        int top;
        QLabel *mark;
        int markTop;
    };
    const Expected rows[] = {
        {Form3->Button2, "Волк, коза, капуста", 40, Form3->Label2, 48},
        {Form3->Button1, "Туристы", 88, Form3->Label3, 96},
        {Form3->Button4, "Лиса, 2 петуха и 2 зернышка", 136, Form3->Label5, 136},
        {Form3->Button3, "Купцы и разбойники", 184, Form3->Label4, 192},
        {Form3->Button5, "Коза, капуста, волки и собака", 232, Form3->Label6, 240},
    };
    for (const Expected &row : rows) {
        QCOMPARE(row.button->text(), QString::fromUtf8(row.caption));
        QCOMPARE(row.button->geometry(), QRect(16, row.top, 224, 32));
        // Position and colour only: the mark is still empty here, and its width is looked at once
        // a solved puzzle has written into it.
        QCOMPARE(row.mark->pos(), QPoint(251, row.markTop));
        QCOMPARE(row.mark->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    }
    // The Tab key follows the button names, not the places on screen: from Button1 at 88 it goes
    // up to Button2 at 40, down to Button3 at 184, up to Button4 at 136 and down to Button5 at
    // 232.
    QCOMPARE(nextTabStop(Form3->Button1), Form3->Button2);
    QCOMPARE(nextTabStop(Form3->Button2), Form3->Button3);
    QCOMPARE(nextTabStop(Form3->Button3), Form3->Button4);
    QCOMPARE(nextTabStop(Form3->Button4), Form3->Button5);
}

void TestShell::buttonsOpenTheirWindowsModally_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::newRow("Туристы") << "Button1"
                             << "Form1";
    QTest::newRow("Волк, коза, капуста") << "Button2"
                                         << "Form4";
    QTest::newRow("Купцы и разбойники") << "Button3"
                                        << "Form5";
    QTest::newRow("Лиса, 2 петуха и 2 зернышка") << "Button4"
                                                 << "Form6";
    QTest::newRow("Коза, капуста, волки и собака") << "Button5"
                                                   << "Form7";
}

// What is seen while the window is open goes into local variables and is checked after it has
// closed. A failing QVERIFY inside the lambda would leave only the lambda, not the test.
void TestShell::buttonsOpenTheirWindowsModally()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    auto *opener = Form3->findChild<QPushButton *>(button);
    QWidget *opened = topLevelWindow(window);
    QVERIFY(opened);

    QWidget *modal = nullptr;
    bool shown = false;
    bool menuReacted = false;
    const bool ranModally = whileOpenedBy(opener, opened, [&] {
        modal = QApplication::activeModalWidget();
        shown = opened->isVisible();
        // A click on another button of the task menu must not open anything now.
        QPushButton *other = opener == Form3->Button1 ? Form3->Button2 : Form3->Button1;
        // Queued before the click, because a second modal window would keep the click from
        // returning. In that case the timer fires inside that window's own loop, notes it and
        // closes it, so the test fails instead of hanging. If nothing opens, it fires in the wait
        // below and finds the first window still the active one.
        QTimer::singleShot(0, [&] {
            menuReacted = QApplication::activeModalWidget() != opened;
            if (menuReacted)
                QApplication::activeModalWidget()->close();
        });
        clickAsTheSystem(other);
        // Lets the timer run while the window is still open; later it would find another active
        // window, or none.
        QTest::qWait(0);
    });

    QVERIFY(ranModally);
    QCOMPARE(modal, opened);
    QVERIFY(shown);
    QVERIFY(!menuReacted);
    QVERIFY(!opened->isVisible());
    QVERIFY(Form3->isVisible());
}

// The game goes on between two openings while the protocol starts again at row 1. The first
// opening takes the goat over and brings the boat back, filling rows 1 and 2. The second has no
// restart, so the wolf joins the goat on the right in the new row 1, and row 2 still holds the
// empty trip back.
void TestShell::eachOpeningRestartsTheStepCounter()
{
    QVERIFY(whileOpenedBy(
        Form3->Button2, Form4, [] { play(Form4, QStringLiteral("заново; коза ->; пусто <-")); }));
    QVERIFY(whileOpenedBy(Form3->Button2, Form4, [] { play(Form4, QStringLiteral("волк ->")); }));
    QCOMPARE(protocolRow(Form4, 1), QStringLiteral("кап |волк|->|волк коза "));
    QCOMPARE(protocolRow(Form4, 2), QStringLiteral("волк кап |пусто|<-|коза "));
    QCOMPARE(pictureX(Form4, 2), 445);
}

void TestShell::solvedMarkIsWrittenOnlyByItsPuzzleAndStays()
{
    // The restart after the solution shows that a new game does not wipe the mark.
    QVERIFY(whileOpenedBy(Form3->Button1, Form1,
        [] { play(Form1, QStringLiteral("заново; %1; заново").arg(solutions::kTourists)); }));
    QCOMPARE(Form3->Label3->text(), kMark);
    QCOMPARE(Form3->Label3->pos(), QPoint(251, 96));
    // The label was empty until now, so it has to widen or the text would not be seen.
    QVERIFY(Form3->Label3->width() > 1);
    for (QLabel *mark : marks())
        if (mark != Form3->Label3)
            QCOMPARE(mark->text(), QString());

    // Solved, restarted and then lost: taking the wolf first leaves the goat with the cabbage.
    // Neither the loss nor the mark of this second puzzle may change a mark already written.
    QVERIFY(whileOpenedBy(Form3->Button2, Form4,
        [] { play(Form4, QStringLiteral("заново; %1; заново; волк ->").arg(solutions::kWolfGoatCabbage)); }));
    QCOMPARE(statusText(Form4), QStringLiteral("Коза съела капусту! Начните заново"));
    QCOMPARE(Form3->Label2->text(), kMark);
    QCOMPARE(Form3->Label3->text(), kMark);
    QCOMPARE(Form3->Label4->text(), QString());
}

void TestShell::aboutWindowKeepsTypedText()
{
    const QRect item = Form3->menuBar()->actionGeometry(Form3->MenuItem1);
    QRect geometry;
    QSize minimum;
    QSize maximum;
    bool tool = false;
    bool focused = false;
    QWidget *modal = nullptr;
    // The click below returns only when the modal window has closed, so everything done inside
    // that window is queued first. The values are kept for the checks after it.
    QTimer::singleShot(0, Form2, [&] {
        modal = QApplication::activeModalWidget();
        geometry = Form2->geometry();
        minimum = Form2->minimumSize();
        maximum = Form2->maximumSize();
        // The flags also carry hint bits, so only the part that holds the window type is compared.
        tool = (Form2->windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
        focused = QTest::qWaitForWindowActive(Form2) && Form2->Memo1->hasFocus();
        // Typing has to start at the very end, as the last check looks for the typed text directly
        // after the final words of the given text.
        QTest::keyClick(Form2->Memo1, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(Form2->Memo1, QStringLiteral(" 5A, 12.12"));
        Form2->close();
    });
    QTest::mouseClick(Form3->menuBar(), Qt::LeftButton, {}, item.center());

    QCOMPARE(modal, Form2);
    QCOMPARE(geometry, test::given("Form2"));
    // Smallest and largest size are both the given one, so the window cannot be resized.
    QCOMPARE(minimum, test::given("Form2").size());
    QCOMPARE(maximum, test::given("Form2").size());
    QVERIFY(tool);
    QVERIFY(focused);
    QCOMPARE(Form2->windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(Form2->Label1->text(), QStringLiteral("Вельмиры"));
    QCOMPARE(Form2->Label2->text(), QStringLiteral("версия 1"));
    QVERIFY(Form2->Label3->text().startsWith(QStringLiteral("Автор\n")));
    // Only the addresses the build sets, no made-up one, and no empty line left for one it does not.
    QStringList author {QStringLiteral("Автор"), QString::fromUtf8(VELMIRY_AUTHOR_NAME)};
    for (const char *address : {VELMIRY_AUTHOR_EMAIL, VELMIRY_AUTHOR_WEB})
        if (*address)
            author << QString::fromUtf8(address);
    QCOMPARE(Form2->Label3->text(), author.join(u'\n'));
    QVERIFY(!Form2->Label3->text().contains(QStringLiteral("example")));
    QVERIFY(!Form2->Memo1->isReadOnly());

    QString shownAgain;
    // The second opening goes through the action instead of the mouse and blocks in the same way,
    // so the reading is queued before it.
    QTimer::singleShot(0, Form2, [&] {
        shownAgain = Form2->Memo1->toPlainText();
        Form2->close();
    });
    Form3->MenuItem1->trigger();
    QVERIFY(shownAgain.endsWith(QStringLiteral("по любому учебнику. 5A, 12.12")));
}

void TestShell::qtOwnTextsAreRussian()
{
    // Has to come before the menu is made, as its actions take their texts when they are created.
    QVERIFY2(installQtRussianTexts(qApp), "Qt's Russian translations (qt6-translations-l10n) are not installed");
    // The context menu of the About window's text, as a pupil opens it with the right mouse button.
    const std::unique_ptr<QMenu> menu(Form2->Memo1->createStandardContextMenu());
    QStringList texts;
    // Takes away the mnemonic sign and the shortcut after the tab, so that "&Копировать\tCtrl+C"
    // is compared as "Копировать".
    for (const QAction *action : menu->actions())
        texts << action->text().remove(u'&').section(u'\t', 0, 0);
    QVERIFY2(texts.contains(QStringLiteral("Копировать")), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("Выделить всё")), qPrintable(texts.join(u'|')));
}

void TestShell::closingTheTaskMenuEndsTheProgram()
{
    // Queued now and run once exec() below has started its loop, since closing the menu has to end
    // a loop that is running.
    QTimer::singleShot(0, Form3, [] { Form3->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    // If closing the menu does not end the loop, it ends after five seconds with 1, which the
    // comparison with 0 turns into a failure instead of a hang.
    connect(&guard, &QTimer::timeout, [] { QApplication::exit(1); });
    guard.start(5000);
    QCOMPARE(QApplication::exec(), 0);
}

VELMIRY_TEST_MAIN(TestShell)
#include "tst_shell.moc"
