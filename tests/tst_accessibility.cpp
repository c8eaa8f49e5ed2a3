// What a screen reader is told: named and described pictures and boxes, named controls, the protocol
// as a table with headers in full words, and a spoken message for every step and status text.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver.h"
#include "forms.h"
#include "keyboard.h"
#include "solutions.h"
#include "testmain.h"
#include "unit2.h"
#include "unit3.h"
#include "windows.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace velmiry;
using namespace velmiry::test;

namespace {

// One accessibility event as it was when it was sent. The text is copied instead of read later,
// because a status label can change twice within one press, first to an empty text and then to a
// verdict, and both values must be told apart afterwards.
struct Announcement
{
    // Compared by address and not dereferenced by the tests here, so an entry may outlive the
    // widget it came from. The recorder does not own it.
    QObject *object;
    QAccessible::Event type;
    // The accessible name at the moment of the event; empty when the event's object has no
    // accessible interface.
    QString name;
};

// Global because Qt's update handler is a plain function pointer and can carry no context. It
// gathers the events of every window and is not emptied between tests, so each test that reads it
// clears it just before the action it examines.
QList<Announcement> g_sent;

// Receives the events in place of the platform's bridge and stores them in the order they arrive.
// It runs inside the call that sends the event, so the name it reads is the one a listener would
// get at that moment.
void record(QAccessibleEvent *event)
{
    QAccessibleInterface *sender = event->accessibleInterface();
    g_sent.append({event->object(), event->type(), sender ? sender->text(QAccessible::Name) : QString()});
}

// Finds a control by its object name and returns what assistive technology would query. The name
// must belong to a child of the window or be one of the two redirected below: callers use the
// result without a null check. The interface belongs to Qt's own cache and must not be deleted.
QAccessibleInterface *accessible(QWidget *window, const QString &name)
{
    // The protocol and the statement are heard as the widgets they show in.
    QWidget *control = window->findChild<QWidget *>(name);
    if (name == QLatin1String("StringGrid1"))
        control = protocolTable(window);
    else if (name == QLatin1String("Memo1"))
        control = statementBox(window);
    return QAccessible::queryAccessibleInterface(control);
}

// The name is what is read out as the control's identity; the description below it carries what
// changes during a game, such as the bank.
QString nameOf(QWidget *window, const QString &name)
{
    return accessible(window, name)->text(QAccessible::Name);
}

QString descriptionOf(QWidget *window, const QString &name)
{
    return accessible(window, name)->text(QAccessible::Description);
}

// Used for the pictures, the boat's included, and for the passengers' boxes. The direction group
// and the "пусто" box word the boat's place differently, as "у левого берега", and are compared
// with texts of their own.
const QString kLeft = QStringLiteral("на левом берегу");
const QString kRight = QStringLiteral("на правом берегу");

// The window's notification, which screen readers speak each time it is shown.
QWidget *announcer(QWidget *window)
{
    // Reached through the object tree, so the notification has to stay a descendant of the window
    // although it is not drawn on the screen.
    return window->findChild<QWidget *>(QStringLiteral("announcer"));
}

// What the window's notification was shown with since the recorder was last cleared.
QStringList spoken(QWidget *window)
{
    // Gives one entry per showing, in order. The same text shown twice gives two entries, so
    // comparing with a one-item list also proves that nothing was repeated or added.
    QStringList said;
    for (const Announcement &sent : std::as_const(g_sent))
        if (sent.object == announcer(window) && sent.type == QAccessible::ObjectShow)
            said << sent.name;
    return said;
}

} // namespace

// Qt Test runs initTestCase first, then the slots in the order they are declared, feeding each
// from the "_data" slot of the same name where there is one. The tests make their own windows, so
// what they share is the recorder and the accessibility switched on at the start.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void picturesAreNamedGraphicsDescribedByTheirBank_data();
    void picturesAreNamedGraphicsDescribedByTheirBank();
    void everyStatusTextIsAnnounced_data();
    void everyStatusTextIsAnnounced();
    void positionKeySpeaksThePosition();
    void boxesAndDirectionsTellWhereThingsStand();
    void controlsHaveNames();
    void aboutWindowIsHeard();
    void protocolIsATableWithHeaders();
    void solvedMarkIsHeardWithItsButton();
    void boxChangesAreHeardOnce_data();
    void boxChangesAreHeardOnce();
    void finishedGameSaysHowToPlayAgain_data();
    void finishedGameSaysHowToPlayAgain();
    void reopenedWindowSaysWhereTheGameStands();
    void limitsAreHeardAfterRestart_data();
    void limitsAreHeardAfterRestart();
    void figureHasOneNameByEar();
    void clearingAfterAStepDoesNotSpeakForTheFocusedControl();
    void groupsAndTaskMenuAreNamedOnce();
    void taskMenuIsHeardInScreenOrder();
    void madeWindowSpeaksOfItsOwnBoatAndWhyItRefuses();
};

// A failed check here keeps the whole suite from running, which is wanted: with accessibility off,
// widgets hold back many events, and the tests that expect silence would then pass without proving
// anything.
void TestAccessibility::initTestCase()
{
    // The offscreen platform has no bridge to assistive technology; switched on, its accessibility
    // hands every event to the recorder.
    QAccessible::installUpdateHandler(record);
    // The switch is reached through Qt's private platform classes, which is why the private and
    // qpa headers are included. They carry no compatibility promise, so this line may need care
    // when Qt is upgraded.
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
}

// Each row pairs picture names with the texts heard for them, then plays one accepted step and
// lists who should have moved.
void TestAccessibility::picturesAreNamedGraphicsDescribedByTheirBank_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("names"); // Image2 onwards, then the boat
    // Given apart because the boat's number does not always follow the last figure's. In Form1 the
    // figures are Image2 to Image5 and the boat is Image6, but in Form4 they end at Image4 and the
    // boat is still Image6.
    QTest::addColumn<QString>("boat");
    QTest::addColumn<QString>("step");
    // Includes the boat's own picture, since it crosses along with its passengers.
    QTest::addColumn<QStringList>("crossed"); // pictures on the right bank after the step

    QTest::newRow("tourists") << "Form1" << QStringList {"Отец", "Мать", "Брат 1", "Брат 2", "Лодка"} << "Image6"
                              << "Брат 1 + Брат 2 ->" << QStringList {"Image4", "Image5", "Image6"};
    // The names follow the picture numbers, not the title of the puzzle: the goat is third, hence
    // Image4 in the last column.
    QTest::newRow("wolf, goat, cabbage")
        << "Form4" << QStringList {"Волк", "Капуста", "Коза", "Лодка с человеком"} << "Image6" << "коза ->"
        << QStringList {"Image4", "Image6"};
    QTest::newRow("merchants") << "Form5"
                               << QStringList {"Купец 1", "Купец 2", "Купец 3", "Разбойник 1", "Разбойник 2",
                                      "Разбойник 3", "Лодка"}
                               << "Image8"
                               << "купец 2 + разбойник 1 ->" << QStringList {"Image3", "Image5", "Image8"};
    QTest::newRow("ferry") << "Form6"
                           << QStringList {"Лиса", "Петух 1", "Петух 2", "Зёрнышко 1", "Зёрнышко 2", "Паром"}
                           << "Image8"
                           << "петух 1 + петух 2 ->" << QStringList {"Image3", "Image4", "Image8"};
    QTest::newRow("wolves and dog")
        << "Form7" << QStringList {"Волк 1", "Волк 2", "Коза", "Собака", "Капуста", "Лодка с человеком"}
        << "Image8"
        << "коза + собака ->" << QStringList {"Image4", "Image5", "Image8"};
}

// Checks role, name and bank of every picture before a step, after it, after closing and showing
// the same window, and after a restart.
void TestAccessibility::picturesAreNamedGraphicsDescribedByTheirBank()
{
    QFETCH(QString, form);
    QFETCH(QStringList, names);
    QFETCH(QString, boat);
    QFETCH(QString, step);
    QFETCH(QStringList, crossed);
    auto window = openWindow(form);
    QStringList pictures;
    // The last name belongs to the boat, so the loop stops one short. For Form4's four names it
    // makes Image2, Image3 and Image4, and the boat's Image6 is then added as the fourth, which
    // keeps both lists in step.
    for (int f = 0; f < names.size() - 1; ++f)
        pictures << QStringLiteral("Image%1").arg(f + 2);
    pictures << boat;

    QCOMPARE(accessible(window.get(), "Image1")->role(), QAccessible::Graphic);
    QCOMPARE(nameOf(window.get(), "Image1"), QStringLiteral("Река"));
    for (int p = 0; p < pictures.size(); ++p) {
        QCOMPARE(accessible(window.get(), pictures[p])->role(), QAccessible::Graphic);
        QCOMPARE(nameOf(window.get(), pictures[p]), names[p]);
        QCOMPARE(descriptionOf(window.get(), pictures[p]), kLeft);
    }

    // Drops the events of the window's opening, so that a description change found below can come
    // from the step alone.
    g_sent.clear();
    play(window.get(), step);
    for (const QString &picture : pictures)
        QCOMPARE(descriptionOf(window.get(), picture), crossed.contains(picture) ? kRight : kLeft);
    // A new description is not enough: the change must also be sent as an event, or a screen
    // reader could go on telling the old bank. At least one event is required here; that the
    // goat's box sends exactly one is checked in boxesAndDirectionsTellWhereThingsStand.
    for (const QString &picture : crossed) {
        QObject *object = window->findChild<QWidget *>(picture);
        QVERIFY(std::any_of(g_sent.begin(), g_sent.end(), [object](const Announcement &sent) {
            return sent.object == object && sent.type == QAccessible::DescriptionChanged;
        }));
    }

    // A window opened again tells the same; restart brings everybody back to the left bank.
    window->close();
    // The same window object is shown again, so its game goes on; the pictures must not fall back
    // to their starting descriptions.
    window->show();
    for (const QString &picture : pictures)
        QCOMPARE(descriptionOf(window.get(), picture), crossed.contains(picture) ? kRight : kLeft);
    pressAgain(window.get());
    for (const QString &picture : pictures)
        QCOMPARE(descriptionOf(window.get(), picture), kLeft);
}

// Each row compares two channels for one action: every change of the status label's accessible
// name, and the single message of the notification, which joins the step, the position and the
// verdict.
void TestAccessibility::everyStatusTextIsAnnounced_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("before"); // played first unless empty
    QTest::addColumn<QString>("action");
    // An accepted step first empties the label, so a step that ends the game gives two entries,
    // the empty text and then the verdict.
    QTest::addColumn<QStringList>("announced"); // the status label's names, one per change
    QTest::addColumn<QString>("said"); // by the notification, once

    const QString noDirection = QStringLiteral("Выберите направление");
    const QString success = QStringLiteral("Молодец! Ты выполнил задание!");
    // Cuts the solution at its last ';', leaving six of the seven crossings. The row for success
    // then plays the missing "коза ->" as its action, so that only the final step is recorded.
    QString wolfGoatCabbageButLast = solutions::kWolfGoatCabbage;
    wolfGoatCabbageButLast.truncate(wolfGoatCabbageButLast.lastIndexOf(u';'));

    QTest::newRow("no direction") << "Form4" << "" << "" << QStringList {noDirection} << "Выберите направление.";
    // The first press leaves the prompt on the label and the second sets the same text again. It
    // must still be announced, though the text has not changed, or a second mistake would pass in
    // silence.
    QTest::newRow("the same prompt again")
        << "Form4" << "волк" << "" << QStringList {noDirection} << "Выберите направление.";
    QTest::newRow("no passenger") << "Form1" << "" << "->" << QStringList {"Выберите пассажира в лодке"}
                                  << "Выберите пассажира в лодке.";
    QTest::newRow("refused, heard with its reason")
        << "Form5" << "" << "купец 1 <-" << QStringList {"Нельзя выполнить команду: лодка у левого берега."}
        << "Нельзя выполнить команду: лодка у левого берега.";
    // A path ending in ".toml" makes openPuzzle load the file into a window of its own. The two
    // passengers weigh 110 kg together against a limit of 100 kg, so the command is refused with
    // both numbers.
    QTest::newRow("a made window shows the reason too")
        << VELMIRY_SOURCE_DIR "/puzzles/family-boat.toml" << "" << "Мама + Сын ->"
        << QStringList {"Нельзя выполнить команду: лодка выдержит не больше 100 кг, а в ней 110 кг."}
        << "Нельзя выполнить команду: лодка выдержит не больше 100 кг, а в ней 110 кг.";
    // "волк <-" is refused because the boat starts at the left bank. That leaves a text on the
    // label, which the accepted step can then be seen to empty.
    QTest::newRow("accepted step empties the label")
        << "Form4" << "волк <-" << "коза ->" << QStringList {""}
        << "Коза переправилась на правый берег. На левом берегу: волк, капуста. На правом берегу: коза.";
    QTest::newRow("the boat alone") << "Form4" << "коза ->" << "пусто <-" << QStringList {""}
                                    << "Лодка с человеком переправилась на левый берег без пассажиров. "
                                       "На левом берегу: волк, капуста. На правом берегу: коза.";
    QTest::newRow("failure after the step")
        << "Form4" << "" << "волк ->" << QStringList {"", "Коза съела капусту! Начните заново"}
        << "Волк переправился на правый берег. На левом берегу: капуста, коза. На правом берегу: волк. "
           "Коза съела капусту! Начните заново.";
    // The label's accessible name and the message both say "зёрнышко", while the text on the
    // screen keeps "зернышко", as the row for the lost ferry game in
    // finishedGameSaysHowToPlayAgain_data shows.
    QTest::newRow("a verdict heard with the figure's spelling")
        << "Form6" << "" << "лиса ->" << QStringList {"", "Петух склевал зёрнышко! Начните заново"}
        << "Лиса переправилась на правый берег. На левом берегу: петух 1, петух 2, зёрнышко 1, зёрнышко 2. "
           "На правом берегу: лиса. Петух склевал зёрнышко! Начните заново.";
    QTest::newRow("success after the step")
        << "Form4" << wolfGoatCabbageButLast << "коза ->" << QStringList {"", success}
        << "Коза переправилась на правый берег. На левом берегу: никого. На правом берегу: волк, капуста, "
           "коза. Молодец! Ты выполнил задание!";
    // Pressing with nothing chosen after the solution puts the prompt on the label and then the
    // verdict back over it. The notification leaves out both steps and says once how to start
    // again.
    QTest::newRow("solved, then the verdict again over the prompt")
        << "Form1" << solutions::kTourists << "" << QStringList {noDirection, success}
        << "Задача решена. Чтобы начать снова, нажмите «Заново».";
    // The refused "лиса <-" puts a text on the label first; without it the restart would have
    // nothing to empty.
    QTest::newRow("restart empties the label")
        << "Form6" << "лиса <-" << "заново" << QStringList {""}
        << "Задача начата заново. На левом берегу: лиса, петух 1, петух 2, зёрнышко 1, зёрнышко 2. "
           "На правом берегу: никого. Паром у левого берега.";
}

void TestAccessibility::everyStatusTextIsAnnounced()
{
    QFETCH(QString, form);
    QFETCH(QString, before);
    QFETCH(QString, action);
    QFETCH(QStringList, announced);
    QFETCH(QString, said);
    auto window = openPuzzle(form);
    // An empty script is not an empty game: it parses to one action that presses "Перевезти" with
    // nothing chosen. Playing it here would add a prompt that the row does not expect.
    if (!before.isEmpty())
        play(window.get(), before);

    g_sent.clear();
    play(window.get(), action);
    // Gathers the label's names in the order they changed, including empty ones, so an extra or a
    // missing change fails the comparison just as a wrong text does.
    QStringList heard;
    for (const Announcement &sent : std::as_const(g_sent))
        if (sent.object == statusLabel(window.get()) && sent.type == QAccessible::NameChanged)
            heard << sent.name;
    QCOMPARE(heard, announced);
    // Compares just whether both are empty, because the heard name may be spelled differently from
    // the shown text. Every row lists at least one change, which last() needs.
    QCOMPARE(spoken(window.get()), QStringList {said});
    // The label still shows its text as it always has.
    QCOMPARE(statusText(window.get()).isEmpty(), announced.last().isEmpty());
    QCOMPARE(QAccessible::queryAccessibleInterface(announcer(window.get()))->role(), QAccessible::Notification);
    // Unseen: no window but the puzzle's is on the screen.
    QVERIFY(!announcer(window.get())->isVisible());
    // The list of top-level widgets includes hidden ones, so each is accepted if it is either not
    // visible or the puzzle's own window.
    for (QWidget *shown : QApplication::topLevelWidgets())
        QVERIFY(!shown->isVisible() || shown == window.get());
}

// The key must work wherever the focus is and must speak again even when nothing has changed since
// the last press.
void TestAccessibility::positionKeySpeaksThePosition()
{
    auto window = openWindow(QStringLiteral("Form5"));
    // Focus takes effect in an active window, and the loop below moves it from control to control
    // before each key press.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    play(window.get(), QStringLiteral("купец 1 + разбойник 1 ->"));
    const QString position = QStringLiteral("На левом берегу: купец 2, купец 3, разбойник 2, разбойник 3. "
                                            "На правом берегу: купец 1, разбойник 1. Лодка у правого берега.");
    // From any control, the same position twice in a row is spoken twice.
    for (QWidget *control : {static_cast<QWidget *>(protocolTable(window.get())),
             static_cast<QWidget *>(passengerBox(window.get(), QStringLiteral("купец 2"))),
             static_cast<QWidget *>(statementBox(window.get()))}) {
        // The table, a box and the statement are controls of three different kinds that could each
        // take a key for themselves. The recorder is cleared for each of them, so every press has
        // to bring its own message.
        control->setFocus();
        g_sent.clear();
        keys::press(Qt::Key_F2);
        QCOMPARE(spoken(window.get()), QStringList {position});
    }
}

// Boxes tell the bank of their passenger, while the direction group, its buttons and the "пусто"
// box tell the bank of the boat. All of them must follow a step and a restart.
void TestAccessibility::boxesAndDirectionsTellWhereThingsStand()
{
    auto window = openWindow(QStringLiteral("Form4"));
    const auto boxBank = [&window](const char *caption) {
        return QAccessible::queryAccessibleInterface(passengerBox(window.get(), QString::fromUtf8(caption)))
            ->text(QAccessible::Description);
    };
    auto *directions = window->findChild<QGroupBox *>(QStringLiteral("RadioGroup1"));
    // Collects the descriptions of the group and of its buttons and removes duplicates. One item
    // in the result means that all agree; a button left behind at the old bank would add a second
    // item.
    const auto boatBank = [directions] {
        QStringList told {QAccessible::queryAccessibleInterface(directions)->text(QAccessible::Description)};
        for (QRadioButton *direction : directions->findChildren<QRadioButton *>())
            told << QAccessible::queryAccessibleInterface(direction)->text(QAccessible::Description);
        told.removeDuplicates();
        return told;
    };
    QCOMPARE(boxBank("коза"), kLeft);
    // This box stands for no passenger, so it tells where the boat is instead of a bank of its
    // own.
    QCOMPARE(boxBank("пусто"), QStringLiteral("Лодка с человеком у левого берега"));
    QCOMPARE(boatBank(), QStringList {"Лодка с человеком у левого берега"});

    g_sent.clear();
    play(window.get(), QStringLiteral("коза ->"));
    QCOMPARE(boxBank("коза"), kRight);
    QCOMPARE(boxBank("волк"), kLeft);
    QCOMPARE(boxBank("капуста"), kLeft);
    QCOMPARE(boatBank(), QStringList {"Лодка с человеком у правого берега"});
    QCOMPARE(boxBank("пусто"), QStringLiteral("Лодка с человеком у правого берега"));
    QObject *goat = passengerBox(window.get(), QStringLiteral("коза"));
    QObject *wolf = passengerBox(window.get(), QStringLiteral("волк"));
    // Counts instead of merely looking for an event: the goat's box must report its move exactly
    // once, and the wolf's must stay silent because the wolf has not moved.
    const auto changed = [](QObject *object) {
        return std::count_if(g_sent.begin(), g_sent.end(), [object](const Announcement &sent) {
            return sent.object == object && sent.type == QAccessible::DescriptionChanged;
        });
    };
    QCOMPARE(changed(goat), 1);
    QCOMPARE(changed(wolf), 0);

    pressAgain(window.get());
    QCOMPARE(boxBank("коза"), kLeft);
    QCOMPARE(boatBank(), QStringList {"Лодка с человеком у левого берега"});
}

void TestAccessibility::controlsHaveNames()
{
    auto window = openWindow(QStringLiteral("Form6"));
    // The group of boxes is heard with "Пассажиры:" before its title, since "На пароме" alone does
    // not say what the boxes are for.
    const struct
    {
        const char *control;
        QAccessible::Role role;
        const char *name;
    } expected[] = {
        {"CheckGroup1", QAccessible::Grouping, "Пассажиры: На пароме"},
        {"RadioGroup1", QAccessible::Grouping, "Направление"},
        {"Button1", QAccessible::Button, "Перевезти"},
        {"Button3", QAccessible::Button, "Заново"},
        {"Memo1", QAccessible::EditableText, "Условие задачи"},
        {"StringGrid1", QAccessible::Table, "Протокол"},
    };
    for (const auto &control : expected) {
        QAccessibleInterface *item = accessible(window.get(), QString::fromLatin1(control.control));
        QCOMPARE(item->role(), control.role);
        QCOMPARE(item->text(QAccessible::Name), QString::fromUtf8(control.name));
    }
    // The window is heard with its statement when it opens.
    QAccessibleInterface *whole = QAccessible::queryAccessibleInterface(window.get());
    // Compared with the statement box's own text, so the two cannot drift apart; the next check
    // pins the opening words, so that two empty texts would not pass.
    QCOMPARE(whole->text(QAccessible::Description), statementBox(window.get())->toPlainText());
    QVERIFY(whole->text(QAccessible::Description).startsWith(QStringLiteral("Через быструю реку ходит паром.")));
}

void TestAccessibility::aboutWindowIsHeard()
{
    // Kept in scope for the whole test, as Form2 is used through a global name while it lasts.
    const Forms forms;
    QCOMPARE(QAccessible::queryAccessibleInterface(Form2->Memo1)->text(QAccessible::Name),
        QStringLiteral("Назначение программы"));
    // The title is heard with the version shown under it.
    QCOMPARE(QAccessible::queryAccessibleInterface(Form2->Label1)->text(QAccessible::Name),
        QStringLiteral("Вельмиры, %1").arg(Form2->Label2->text()));
    // Checks the opening word and not the number, so the test needs no change when the version
    // does.
    QVERIFY(Form2->Label2->text().startsWith(QStringLiteral("версия ")));
}

// The accessible table differs from the widget by one row: the widget's row 0 holds the headers,
// so accessible row 0 is the widget's row 1. The rows below mix both countings and must keep them
// apart.
void TestAccessibility::protocolIsATableWithHeaders()
{
    auto window = openWindow(QStringLiteral("Form6"));
    play(window.get(), QStringLiteral("петух 1 + петух 2 ->; пусто <-"));
    QAccessibleInterface *protocol = accessible(window.get(), "StringGrid1");
    QAccessibleTableInterface *table = protocol->tableInterface();
    QVERIFY(table);
    // The first row of the table shows the headers: it is no step row.
    QCOMPARE(table->columnCount(), 5);
    // Counts the rows for steps, filled or not, without the header row. The last valid index is
    // therefore 23, and asking for row 24 must give nothing.
    QCOMPARE(table->rowCount(), 24);
    const QStringList headers {"Шаг", "Левый берег", "На пароме", "Направление", "Правый берег"};
    for (int column = 0; column < 5; ++column)
        QCOMPARE(table->columnDescription(column), headers[column]);
    QCOMPARE(table->rowDescription(0), QStringLiteral("1"));
    QCOMPARE(table->rowDescription(23), QStringLiteral("24"));
    QVERIFY(!table->cellAt(24, 0));

    // The cells show the short labels and are heard in full words; an empty bank is "никого".
    const QList<QStringList> shown {
        {"1", "Л З1 З2 ", "П1 П2", "->", "П1 П2 "}, {"2", "Л З1 З2 ", "пусто", "<-", "П1 П2 "}};
    // Banks are listed with commas and the boat's load is joined with "и", as in "петух 1 и петух
    // 2"; arrows become "направо" and "налево".
    const QList<QStringList> heard {
        {"1", "лиса, зёрнышко 1, зёрнышко 2", "петух 1 и петух 2", "направо", "петух 1, петух 2"},
        {"2", "лиса, зёрнышко 1, зёрнышко 2", "пусто", "налево", "петух 1, петух 2"}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 5; ++column) {
            QAccessibleInterface *cell = table->cellAt(row, column);
            QCOMPARE(protocolTable(window.get())->item(row + 1, column)->text(), shown[row][column]);
            QCOMPARE(cell->text(QAccessible::Name), heard[row][column]);
            QCOMPARE(cell->tableCellInterface()->rowIndex(), row);
            QCOMPARE(cell->tableCellInterface()->columnIndex(), column);
            // Goes from the cell to its child index and back. Both directions must use the same
            // numbering, or a reader that walks by index would land on a different cell.
            QCOMPARE(protocol->child(protocol->indexOfChild(cell)), cell);
            const QList<QAccessibleInterface *> header = cell->tableCellInterface()->columnHeaderCells();
            QCOMPARE(header.size(), 1);
            QCOMPARE(header.first()->role(), QAccessible::ColumnHeader);
            QCOMPARE(header.first()->text(QAccessible::Name), headers[column]);
        }
    // Two steps were played, so the third row is blank. It must be heard as empty and not as
    // "никого", which would claim a step with an empty bank.
    QCOMPARE(table->cellAt(2, 1)->text(QAccessible::Name), QString());

    // The cell with the keyboard's focus is the one the table view announces.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    protocolTable(window.get())->setFocus();
    g_sent.clear();
    // These are the widget's coordinates: row 2 is the second step below the header row, and
    // column 3 is the direction. The step was "пусто <-", so the focus event must carry "налево".
    protocolTable(window.get())->setCurrentCell(2, 3);
    QVERIFY(std::any_of(g_sent.begin(), g_sent.end(), [](const Announcement &sent) {
        return sent.type == QAccessible::Focus && sent.name == QStringLiteral("налево");
    }));
    QCOMPARE(protocol->focusChild()->text(QAccessible::Name), QStringLiteral("налево"));

    // A restart empties what is heard with what is shown.
    pressAgain(window.get());
    QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), QString());
    // The restart clears the cells but keeps the rows, so the size told to a screen reader stays
    // the same.
    QCOMPARE(table->rowCount(), 24);
}

// The mark appears on the button of the puzzle just solved, and the first button is checked to be
// still without one.
void TestAccessibility::solvedMarkIsHeardWithItsButton()
{
    const Forms forms;
    QCOMPARE(QAccessible::queryAccessibleInterface(Form3->Button3)->text(QAccessible::Description), QString());
    play(Form5, solutions::kMerchantsInNine);
    QCOMPARE(QAccessible::queryAccessibleInterface(Form3->Button3)->text(QAccessible::Description),
        QStringLiteral("Задача решена"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Form3->Button1)->text(QAccessible::Description), QString());
}

// The clicks in "before" set the ticks, and the last click makes the puzzle's rule untick
// somebody. "said" lists what the notification must tell about those dropped, in one message at
// most.
void TestAccessibility::boxChangesAreHeardOnce_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("box"); // the box clicked last
    QTest::addColumn<QStringList>("said");

    QTest::newRow("wolf, goat, cabbage: one box at a time")
        << "Form4" << "клик волк" << "коза" << QStringList {"Волк больше не в лодке."};
    // The father travels alone, so one click drops both brothers; they are named together in one
    // sentence instead of two messages.
    QTest::newRow("tourists: the father alone") << "Form1" << "клик Брат 1; клик Брат 2" << "Отец"
                                                << QStringList {"Брат 1 и брат 2 больше не в лодке."};
    QTest::newRow("merchants: a third box drops the oldest")
        << "Form5" << "клик купец 1; клик разбойник 2" << "купец 3" << QStringList {"Купец 1 больше не в лодке."};
    QTest::newRow("ferry: the empty box dropped")
        << "Form6" << "клик пусто" << "лиса" << QStringList {"Отметка «пусто» снята."};
    // Two passengers fit, so nobody is dropped. The box's own change is left to the checkbox to
    // tell, and the notification keeps silent.
    QTest::newRow("a click that unticks nobody is not spoken")
        << "Form5" << "клик купец 1" << "купец 2" << QStringList {};
}

// Tries the same change twice: by a click, where just the dropped passengers are spoken, and by
// the box's key, where the new tick is spoken too.
void TestAccessibility::boxChangesAreHeardOnce()
{
    QFETCH(QString, form);
    QFETCH(QString, before);
    QFETCH(QString, box);
    QFETCH(QStringList, said);
    auto window = openWindow(form);
    play(window.get(), before);
    g_sent.clear();
    play(window.get(), QStringLiteral("клик ") + box);
    QCOMPARE(spoken(window.get()), said);

    // A box's key says what it did and what the rule unticked, in one message.
    window = openWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    play(window.get(), before);
    // The number key follows the order of the boxes in the window: index 0 is Alt+1, index 2 is
    // Alt+3. This mapping holds for up to nine boxes.
    const QList<QCheckBox *> boxes = window->findChildren<QCheckBox *>();
    const qsizetype index = boxes.indexOf(passengerBox(window.get(), box));
    g_sent.clear();
    keys::press(Qt::Key_1 + int(index), Qt::AltModifier);
    // The accessible name is used and not the caption, since the message is spoken in the heard
    // spelling.
    const QString name = QAccessible::queryAccessibleInterface(boxes[index])->text(QAccessible::Name);
    QString ticked = name + QStringLiteral(" в лодке.");
    ticked[0] = ticked[0].toUpper();
    // Puts the tick's sentence before the expected ones, for example "Коза в лодке. Волк больше не
    // в лодке." With nobody dropped, the tick's sentence is the whole message.
    QCOMPARE(spoken(window.get()), QStringList {QStringList(QStringList {ticked} + said).join(u' ')});
    QVERIFY(boxes[index]->isChecked());
}

// Covers solved and lost games and each way of trying to go on, by the button and by three kinds
// of keys. The label and the message differ on purpose: the message says how to start again.
void TestAccessibility::finishedGameSaysHowToPlayAgain_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("key"); // "button" presses «Перевезти», else Ctrl+Enter or an Alt key
    QTest::addColumn<QString>("label"); // what the status label shows after it, as it always has
    QTest::addColumn<QString>("said");

    const QString solvedSaid = QStringLiteral("Задача решена. Чтобы начать снова, нажмите «Заново».");
    const QString success = QStringLiteral("Молодец! Ты выполнил задание!");
    const QString noDirection = QStringLiteral("Выберите направление");
    QTest::newRow("wolf, goat, cabbage solved, «Перевезти»")
        << "Form4" << solutions::kWolfGoatCabbage << "button" << success << solvedSaid;
    QTest::newRow("goat and dog solved, Ctrl+Enter")
        << "Form7" << solutions::kWolvesAndDog << "ctrl" << noDirection << solvedSaid;
    QTest::newRow("merchants solved, Alt+Right") << "Form5" << solutions::kMerchantsInNine << "alt" << noDirection
                                                 << solvedSaid;
    // Taking the wolf first leaves the goat alone with the cabbage, so the game is lost after one
    // step. The message then repeats the reason after "Задача не решена:".
    QTest::newRow("wolf, goat, cabbage lost, Ctrl+Enter")
        << "Form4" << "волк ->" << "ctrl" << "Коза съела капусту! Начните заново"
        << "Задача не решена: коза съела капусту! Чтобы начать снова, нажмите «Заново».";
    QTest::newRow("ferry lost, a box's key")
        << "Form6" << "лиса ->" << "box" << "Петух склевал зернышко! Начните заново"
        << "Задача не решена: петух склевал зёрнышко! Чтобы начать снова, нажмите «Заново».";
}

void TestAccessibility::finishedGameSaysHowToPlayAgain()
{
    QFETCH(QString, form);
    QFETCH(QString, game);
    QFETCH(QString, key);
    QFETCH(QString, label);
    QFETCH(QString, said);
    auto window = openWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    play(window.get(), game);
    // Puts the focus away from the boxes and buttons, so the keys are shown to work from elsewhere
    // in the window.
    protocolTable(window.get())->setFocus();
    g_sent.clear();
    if (key == QLatin1String("button"))
        pressGo(window.get());
    else if (key == QLatin1String("ctrl"))
        keys::press(Qt::Key_Return, Qt::ControlModifier);
    else if (key == QLatin1String("alt"))
        keys::press(Qt::Key_Right, Qt::AltModifier);
    else
        keys::press(Qt::Key_1, Qt::AltModifier);
    // One message must come whichever way was taken, and no box may be left ticked, not even by
    // the box's own key in the last branch.
    QCOMPARE(spoken(window.get()), QStringList {said});
    QCOMPARE(statusText(window.get()), label);
    QCOMPARE(tickedCaptions(window.get()), QStringList());
}

// Closing a window keeps its game. Opening it again must say where the game stands, but only when
// a step has been made, and must mark the old protocol rows as earlier for the ear alone.
void TestAccessibility::reopenedWindowSaysWhereTheGameStands()
{
    auto window = openWindow(QStringLiteral("Form5"));
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Opened again before any step: nothing to tell.
    window->close();
    g_sent.clear();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Lets pending events run before silence is checked; a message that was merely queued would
    // otherwise be missed and the check would pass too early.
    QTest::qWait(0);
    QCOMPARE(spoken(window.get()), QStringList());

    play(window.get(), QStringLiteral("купец 1 + разбойник 1 ->; купец 1 <-"));
    // The shown rows are kept to prove later that reopening changes what is heard and not what is
    // seen.
    const QString shownRow1 = protocolRow(window.get(), 1);
    const QString shownRow2 = protocolRow(window.get(), 2);
    window->close();
    g_sent.clear();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Retries for a while, because the message may arrive after the window has become active.
    // Robber 1 alone is on the right bank, as merchant 1 has come back.
    QTRY_COMPARE(spoken(window.get()),
        QStringList {"Игра продолжается с того места, где её оставили. На левом берегу: купец 1, купец 2, "
                     "купец 3, разбойник 2, разбойник 3. На правом берегу: разбойник 1. Лодка у левого берега. "
                     "Протокол пишется снова с первой строки, прежние строки остаются, пока их не заменят новые "
                     "шаги."});

    // The cells show what they showed; a screen reader hears the old rows as earlier ones.
    QCOMPARE(protocolRow(window.get(), 1), shownRow1);
    QCOMPARE(protocolRow(window.get(), 2), shownRow2);
    QAccessibleTableInterface *table = accessible(window.get(), "StringGrid1")->tableInterface();
    // Takes the row as the step's number, counted from 1, and turns it into the accessible row,
    // counted from 0.
    const auto heard = [table](int row, int column) { return table->cellAt(row - 1, column)->text(QAccessible::Name); };
    QCOMPARE(heard(1, 1), QStringLiteral("прежняя запись: купец 2, купец 3, разбойник 2, разбойник 3"));
    QCOMPARE(heard(2, 3), QStringLiteral("прежняя запись: налево"));
    // The step's number is not called earlier; the prefix belongs to the cells that tell what
    // happened.
    QCOMPARE(heard(1, 0), QStringLiteral("1"));

    // A new step writes row 1 afresh; the row below stays an earlier one.
    play(window.get(), QStringLiteral("купец 1 + разбойник 2 ->"));
    // The protocol starts again at row 1 after reopening, so this third crossing of the game
    // replaces the first row and loses the prefix, while row 2 keeps it until a new step reaches
    // it.
    QCOMPARE(heard(1, 2), QStringLiteral("купец 1 и разбойник 2"));
    QCOMPARE(heard(2, 2), QStringLiteral("прежняя запись: купец 1"));
    // Opened once more, the earlier row is not called earlier twice.
    window->close();
    window->show();
    QCOMPARE(heard(2, 2), QStringLiteral("прежняя запись: купец 1"));
}

// The last column is the exact text of the status line before any crossing; an empty one stands
// for a puzzle without limits.
void TestAccessibility::limitsAreHeardAfterRestart_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("limits");
    QTest::newRow("a crossing limit and a target") << VELMIRY_SOURCE_DIR "/puzzles/seven-crossings.toml"
                                                   << "Пастух + Коза ->"
                                                   << "Переправ осталось: 7. Переправ сделано: 0, цель — решить за 7.";
    QTest::newRow("a time limit") << VELMIRY_SOURCE_DIR "/puzzles/night-lantern.toml" << "Мальчик + Девочка ->"
                                  << "Прошло 0 мин, осталось 17 мин.";
    QTest::newRow("none") << "Form5" << "купец 1 + разбойник 1 ->" << "";
}

// The limits the status line shows before the first crossing are heard after «Заново» too; a window
// without limits says nothing new. As the window opens a screen reader reads them with the dialog's
// texts, so no notification says them a second time.
void TestAccessibility::limitsAreHeardAfterRestart()
{
    QFETCH(QString, form);
    QFETCH(QString, step);
    QFETCH(QString, limits);
    // Cleared before the window is made, unlike in most tests here, because the opening itself is
    // what must stay without a notification.
    g_sent.clear();
    auto window = openPuzzle(form);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::qWait(0);
    QCOMPARE(statusText(window.get()), limits);
    QCOMPARE(spoken(window.get()), QStringList());

    play(window.get(), step);
    g_sent.clear();
    play(window.get(), QStringLiteral("заново"));
    const QStringList said = spoken(window.get());
    // The restart and the limits must come as one message; two could cut each other off when
    // spoken.
    QCOMPARE(said.size(), 1);
    QVERIFY2(said[0].startsWith(QStringLiteral("Задача начата заново. ")), qPrintable(said[0]));
    // With limits they close the message after a space. Without them the message must end at the
    // boat's position, which proves that nothing was added.
    QVERIFY2(said[0].endsWith(limits.isEmpty() ? QStringLiteral("Лодка у левого берега.") : u' ' + limits),
        qPrintable(said[0]));
}

// The caption keeps "зернышко", by which scripts find the box, while everything heard says
// "зёрнышко": the box, the message and the protocol. A name without that letter, such as "лиса",
// stays as it is.
void TestAccessibility::figureHasOneNameByEar()
{
    auto window = openWindow(QStringLiteral("Form6"));
    QCheckBox *grain = passengerBox(window.get(), QStringLiteral("зернышко 1"));
    QCOMPARE(grain->text(), QStringLiteral("зернышко 1"));
    QCOMPARE(QAccessible::queryAccessibleInterface(grain)->text(QAccessible::Name), QStringLiteral("зёрнышко 1"));
    QCOMPARE(QAccessible::queryAccessibleInterface(passengerBox(window.get(), QStringLiteral("лиса")))
                 ->text(QAccessible::Name),
        QStringLiteral("лиса"));
    g_sent.clear();
    play(window.get(), QStringLiteral("лиса + зернышко 1 ->"));
    QVERIFY(spoken(window.get()).join(u' ').startsWith(QStringLiteral("Лиса и зёрнышко 1 переправились")));
    QCOMPARE(accessible(window.get(), "StringGrid1")->tableInterface()->cellAt(0, 2)->text(QAccessible::Name),
        QStringLiteral("лиса и зёрнышко 1"));
}

// A step unticks the box and clears the direction. If the focused control reported that, a screen
// reader would speak about it over the message of the step, so the change is made without an
// event.
void TestAccessibility::clearingAfterAStepDoesNotSpeakForTheFocusedControl()
{
    auto window = openWindow(QStringLiteral("Form4"));
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCheckBox *goat = passengerBox(window.get(), QStringLiteral("коза"));
    // The first button of the group is the one for the right bank, the direction chosen in the
    // loop; the checks below rely on this order.
    auto *right = window->findChild<QGroupBox *>(QStringLiteral("RadioGroup1"))->findChildren<QRadioButton *>().first();
    for (QWidget *focused : {static_cast<QWidget *>(goat), static_cast<QWidget *>(right)}) {
        // Selected anew on each pass, as the step of the pass before has cleared both the box and
        // the direction.
        selectExactly(window.get(), {QStringLiteral("коза")});
        chooseDirection(window.get(), Direction::Right);
        focused->setFocus();
        // Cleared after the test's own ticking, which may send state changes of its own that must
        // not count.
        g_sent.clear();
        // The keyboard sends the command without moving the focus to the button, so the cleared
        // control still has it.
        keys::press(Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!goat->isChecked());
        QVERIFY(!right->isChecked());
        QVERIFY(std::none_of(g_sent.begin(), g_sent.end(), [focused](const Announcement &sent) {
            return sent.object == focused && sent.type == QAccessible::StateChanged;
        }));
        // What a screen reader asks for afterwards is the control's true state.
        QVERIFY(!QAccessible::queryAccessibleInterface(focused)->state().checked);
        // Brings the goat and the boat back to the left bank; otherwise the second pass would ask
        // for a step to the right from the right bank and be refused.
        pressAgain(window.get());
    }
}

void TestAccessibility::groupsAndTaskMenuAreNamedOnce()
{
    // The direction buttons are no longer labelled by their frame: the frame alone says "Направление".
    auto window = openWindow(QStringLiteral("Form4"));
    for (QRadioButton *direction :
        window->findChild<QGroupBox *>(QStringLiteral("RadioGroup1"))->findChildren<QRadioButton *>()) {
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(direction);
        // A label relation as well as the frame around the buttons would make a screen reader say
        // the group's title twice.
        QVERIFY(button->relations(QAccessible::Label).isEmpty());
        // A container lies between the buttons and the frame. It must not carry the title as well,
        // so the name is expected one level higher.
        QVERIFY(button->parent()->text(QAccessible::Name) != QStringLiteral("Направление"));
        QCOMPARE(button->parent()->parent()->text(QAccessible::Name), QStringLiteral("Направление"));
    }

    // The task menu's buttons stand in a group named by its title, which is heard as the menu opens.
    const Forms forms;
    // The group is found as the parent of a button, which also proves that the buttons really lie
    // inside it and not beside it.
    QAccessibleInterface *area = QAccessible::queryAccessibleInterface(Form3->Button1)->parent();
    QCOMPARE(area->role(), QAccessible::Grouping);
    QCOMPARE(area->text(QAccessible::Name), QStringLiteral("Выберите задачу"));
    QCOMPARE(Form3->Label1->text(), QStringLiteral("Выберите задачу"));
}

// Assistive technology walks the task menu's accessible tree in its children's order: the puzzle
// buttons must come in it from the top of the window to the bottom.
void TestAccessibility::taskMenuIsHeardInScreenOrder()
{
    const Forms forms;
    QStringList heard;
    QList<int> tops;
    // A std::function and not auto, because the lambda calls itself and needs a named type that it
    // can capture by reference.
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (node->role() == QAccessible::Button) {
            heard << node->text(QAccessible::Name);
            // Buttons may sit in different containers, so their tops are compared in the
            // coordinates of the whole window. The cast relies on every node with a button's role
            // being a widget.
            tops << static_cast<QWidget *>(node->object())->mapTo(Form3, QPoint(0, 0)).y();
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(Form3));
    // Checked before the order, since an empty walk would count as sorted. A new button in the
    // menu needs this number changed.
    QCOMPARE(heard.size(), 5);
    QVERIFY2(std::is_sorted(tops.begin(), tops.end()), qPrintable(heard.join(QStringLiteral(", "))));
}

// A made window names its passengers by where they are on its own boat, on the frame, in the
// protocol's header and by ear, and shows and says why it refuses a command.
void TestAccessibility::madeWindowSpeaksOfItsOwnBoatAndWhyItRefuses()
{
    // This puzzle comes from a file and travels by ferry, so a text that still spoke of a boat
    // would show wording fixed in the code.
    auto window = openPuzzle(QStringLiteral(VELMIRY_SOURCE_DIR "/puzzles/ferryman.toml"));
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(window->findChild<QGroupBox *>(QStringLiteral("CheckGroup1"))->title(), QStringLiteral("На пароме"));
    QCOMPARE(nameOf(window.get(), QStringLiteral("CheckGroup1")), QStringLiteral("Пассажиры: На пароме"));
    QCOMPARE(accessible(window.get(), QStringLiteral("StringGrid1"))->tableInterface()->columnDescription(2),
        QStringLiteral("На пароме"));

    g_sent.clear();
    // Alt+2 ticks the second box, here the goose, and the message says "на пароме" where the
    // built-in windows say "в лодке".
    keys::press(Qt::Key_2, Qt::AltModifier);
    QCOMPARE(spoken(window.get()), QStringList {QStringLiteral("Гусь на пароме.")});
    g_sent.clear();
    // The ferry starts at the left bank, so going left is refused. Unlike the steps above, the
    // label and the message must be the very same text here.
    keys::press(Qt::Key_Left, Qt::AltModifier);
    const QString refused = QStringLiteral("Нельзя выполнить команду: паром у левого берега.");
    QCOMPARE(statusText(window.get()), refused);
    QCOMPARE(spoken(window.get()), QStringList {refused});
}

// Makes the main function, which points the settings folders into a temporary place before the
// application object exists. The generated file is included below because the class with Q_OBJECT
// is declared in this source and not in a header.
VELMIRY_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
