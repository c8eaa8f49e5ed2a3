// Each puzzle played through its window: solutions, losses, refusals and the selection rules.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver.h"
#include "keyboard.h"
#include "keys.h"
#include "solutions.h"
#include "statespace.h"
#include "testmain.h"
#include "windows.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTest>

using namespace velmiry;
using namespace velmiry::test;

namespace {

// Status texts are compared whole by QCOMPARE, so a change to the window's wording, even to its
// punctuation, has to be repeated here and in the data rows below.
const QString kSolved = QStringLiteral("Молодец! Ты выполнил задание!");
const QString kRefused = QStringLiteral("Нельзя выполнить команду");
const QString kNoDirection = QStringLiteral("Выберите направление");
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);

// Snapshot of the horizontal positions, taken before and after a command that must move nothing.
// Only x is compared, so a purely vertical shift would go unnoticed.
QList<int> pictureXs(QWidget *window)
{
    QList<int> xs;
    // Counting starts at 2 because Image1 is the river, which stays put. Numbers the form lacks
    // are skipped, so the list is shorter for small puzzles, and two lists compare meaningfully
    // only when they come from the same window.
    for (int image = 2; image <= 8; ++image)
        if (auto *picture = window->findChild<QWidget *>(QStringLiteral("Image%1").arg(image)))
            xs << picture->x();
    return xs;
}

} // namespace

// Qt Test runs each private slot as a test and calls it once per row of the slot with the same
// name plus _data. The tests open a fresh window for every row, so no position, tick or remembered
// selection passes from one row to the next. Commands go through play() as text: passengers joined
// by " + ", a direction arrow last, steps separated by ";". Results are read back from the status
// line, the protocol rows and the pictures.
class TestPuzzles : public QObject
{
    Q_OBJECT

private slots:
    void solutions_data();
    void solutions();
    void verdictsAfterACrossing_data();
    void verdictsAfterACrossing();
    void refusals_data();
    void refusals();
    void selectionRules_data();
    void selectionRules();
    void moreThanTwoTickedAfterRestartOrReopening_data();
    void moreThanTwoTickedAfterRestartOrReopening();
    void furtherPressInAnEndState_data();
    void furtherPressInAnEndState();
    void everyFilePlaysAlongItsShortestPlan_data();
    void everyFilePlaysAlongItsShortestPlan();
};

// A protocol row has four cells split by "|": left bank, boat, direction, right bank. The banks
// are shown as they stand after the crossing, so in "1: О М |Б1, Б2|->|Б1 Б2 " the brothers are
// already on the right. Names on a bank are each followed by a space, which is why expected texts
// end in one.
void TestPuzzles::solutions_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("rows"); // "row: cells" for the rows worth checking

    QTest::newRow("tourists in 9") << "Form1" << solutions::kTourists
                                   << QStringList {"1: О М |Б1, Б2|->|Б1 Б2 ", "2: О М Б1 |Б1|<-|Б2 ",
                                          "7: Б1 |П|->|О М Б2 ", "9: |Б1, Б2|->|О М Б1 Б2 "};
    // Rows 2 and 6 are empty returns: the boat cell reads "пусто" and both banks repeat the row
    // before. All seven rows are listed, so this case pins the whole protocol.
    QTest::newRow("wolf, goat, cabbage in 7")
        << "Form4" << solutions::kWolfGoatCabbage
        << QStringList {"1: волк кап |коза|->|коза ", "2: волк кап |пусто|<-|коза ",
               "3: кап |волк|->|волк коза ", "4: кап коза |коза|<-|волк ", "5: коза |кап|->|волк кап ",
               "6: коза |пусто|<-|волк кап ", "7: |коза|->|волк кап коза "};
    QTest::newRow("merchants in 9") << "Form5" << solutions::kMerchantsInNine
                                    << QStringList {"1: К2 К3 Р2 Р3 |К1 Р1|->|К1 Р1 ",
                                           "9: |К1 Р3|->|К1 К2 К3 Р1 Р2 Р3 "};
    // A second, longer plan for the same form. It ends with the same last row as the plan in 9,
    // which shows that the window accepts a solution that is not the shortest.
    QTest::newRow("merchants in 11") << "Form5" << solutions::kMerchantsInEleven
                                     << QStringList {"3: К1 К2 К3 |Р2 Р3|->|Р1 Р2 Р3 ",
                                            "11: |К1 Р3|->|К1 К2 К3 Р1 Р2 Р3 "};
    QTest::newRow("ferry in 7, roosters first")
        << "Form6" << solutions::kFerryRoostersFirst
        << QStringList {"1: Л З1 З2 |П1 П2|->|П1 П2 ", "2: Л П1 З1 З2 |П1|<-|П2 ",
               "3: З1 З2 |Л П1|->|Л П1 П2 ", "4: П1 П2 З1 З2 |П1 П2|<-|Л ", "5: П1 П2 |З1 З2|->|Л З1 З2 ",
               "6: П1 П2 |пусто|<-|Л З1 З2 ", "7: |П1 П2|->|Л П1 П2 З1 З2 "};
    // Differs from the case above in the second step: the ferry returns empty, so both roosters
    // stay on the right, where the other plan brings rooster 1 back.
    QTest::newRow("ferry in 7, empty ferry back first")
        << "Form6" << solutions::kFerryEmptyBackFirst
        << QStringList {"2: Л З1 З2 |пусто|<-|П1 П2 ", "7: |П1 П2|->|Л П1 П2 З1 З2 "};
    QTest::newRow("goat, cabbage, wolves and dog in 7")
        << "Form7" << solutions::kWolvesAndDog
        << QStringList {
               "1: В1 В2 кап |К С|->|К С ", "5: К |В1 В2|->|В1 В2 С кап ", "7: |К С|->|В1 В2 К С кап "};
}

void TestPuzzles::solutions()
{
    QFETCH(QString, form);
    QFETCH(QString, script);
    QFETCH(QStringList, rows);
    auto window = openWindow(form);
    // The spy is connected before the first step so that no signal is missed; the count at the end
    // must be exactly one.
    QSignalSpy solved(window.get(), &CrossingWindow::solved);

    const QStringList steps = script.split(u';');
    for (int i = 0; i < steps.size(); ++i) {
        play(window.get(), steps[i]);
        // Any text before the last step means a refusal or an early loss, and the message names
        // the step. The last step is exempt because the verdict appears there.
        QVERIFY2(statusText(window.get()).isEmpty() || i == steps.size() - 1,
            qPrintable(QStringLiteral("step %1: %2").arg(i + 1).arg(statusText(window.get()))));
        // Each accepted step writes its own row: who crossed and the step's direction.
        const QStringList cells = protocolRow(window.get(), i + 1).split(u'|');
        // Splitting an empty row "|||" still gives four cells, so the indexes here are valid even
        // when the step wrote nothing, and the failure names the step.
        QVERIFY2(!cells[1].isEmpty(), qPrintable(QStringLiteral("step %1 wrote no boat label").arg(i + 1)));
        // The last two characters of a step are its arrow: "волк ->" gives "->". Trimming comes
        // first because a trailing space would otherwise shift the cut.
        QCOMPARE(cells[2], steps[i].trimmed().right(2));
        // The row after the current one must still be empty, which catches a step that writes two
        // rows.
        QCOMPARE(protocolRow(window.get(), i + 2), QStringLiteral("|||"));
    }
    for (const QString &row : rows) {
        // For "11: |К1 Р3|->|…" the colon is at index 2, so left(2) gives row 11 and mid(4) skips
        // the colon and one space. The trailing space of the text is kept, as the comparison needs
        // it.
        const int colon = row.indexOf(u':');
        QCOMPARE(protocolRow(window.get(), row.left(colon).toInt()), row.mid(colon + 2));
    }
    QCOMPARE(protocolRow(window.get(), int(steps.size()) + 1), QStringLiteral("|||"));
    QCOMPARE(statusText(window.get()), kSolved);
    QCOMPARE(statusColour(window.get()), kGreen);
    QVERIFY(!groupsEnabled(window.get()));
    QCOMPARE(solved.count(), 1);
}

// Scripts here end either in a loss or in a position where play goes on. Only the row written by
// the last step is compared, so a longer script serves to reach the position of interest.
void TestPuzzles::verdictsAfterACrossing_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("verdict"); // empty: the game goes on
    QTest::addColumn<QString>("lastRow");

    QTest::newRow("wolf crosses first") << "Form4"
                                        << "волк ->"
                                        << "Коза съела капусту! Начните заново"
                                        << "кап коза |волк|->|волк ";
    QTest::newRow("cabbage crosses first") << "Form4"
                                           << "капуста ->"
                                           << "Волк съел козу! Начните заново"
                                           << "волк коза |кап|->|кап ";
    // Wolf, goat and cabbage stay together on the bank without the boat and the game goes on,
    // although leaving just two of them loses in the cases above. The right bank is empty, so the
    // row ends at its last bar.
    QTest::newRow("empty boat leaves all three together") << "Form4"
                                                          << "пусто ->"
                                                          << ""
                                                          << "волк кап коза |пусто|->|";
    // The bank left behind holds one merchant against three robbers, so the crossing loses at
    // once.
    QTest::newRow("two merchants leave one with three robbers") << "Form5"
                                                                << "купец 1 + купец 2 ->"
                                                                << "Разбойники убили купцов! Начните заново"
                                                                << "К3 Р1 Р2 Р3 |К1 К2|->|К1 К2 ";
    // Two merchants face two robbers on the left: the loss needs more robbers than merchants, not
    // as many.
    QTest::newRow("equal numbers are safe") << "Form5"
                                            << "купец 1 + разбойник 1 ->"
                                            << ""
                                            << "К2 К3 Р2 Р3 |К1 Р1|->|К1 Р1 ";
    QTest::newRow("robbers without merchants are safe") << "Form5"
                                                        << "разбойник 1 + разбойник 2 ->"
                                                        << ""
                                                        << "К1 К2 К3 Р3 |Р1 Р2|->|Р1 Р2 ";
    // After the third step the right bank has merchant 1 with robbers 1 and 2, one against two,
    // yet there is no loss because the boat is there. The left bank, two merchants against one
    // robber, is the one that counts.
    QTest::newRow("the bank with the boat is not examined")
        << "Form5"
        << "купец 1 + разбойник 1 ->; купец 1 <-; купец 1 + разбойник 2 ->"
        << ""
        << "К2 К3 Р3 |К1 Р2|->|К1 Р1 Р2 ";
    // Ends with the same right bank as the case above, merchant 1 with robbers 1 and 2. This time
    // merchant 2 has taken the boat back to the left, so that bank is examined and the game is
    // lost.
    QTest::newRow("merchant leaves the right bank to the robbers")
        << "Form5"
        << "купец 1 + разбойник 1 ->; купец 1 <-; купец 1 + разбойник 2 ->; разбойник 1 <-; "
           "купец 2 + разбойник 1 ->; купец 2 <-"
        << "Разбойники убили купцов! Начните заново"
        << "К2 К3 Р3 |К2|<-|К1 Р1 Р2 ";
    // With everyone left behind, the fox is with the roosters and the roosters are with the
    // grains. One message is shown, so this row fixes which of the two takes precedence.
    QTest::newRow("empty ferry: both tests hold, the grain one wins")
        << "Form6"
        << "пусто ->"
        << "Петух склевал зернышко! Начните заново"
        << "Л П1 П2 З1 З2 |пусто|->|";
    QTest::newRow("fox and rooster 1 leave rooster 2 with the grains")
        << "Form6"
        << "лиса + петух 1 ->"
        << "Петух склевал зернышко! Начните заново"
        << "П2 З1 З2 |Л П1|->|Л П1 ";
    QTest::newRow("grains leave the fox with the roosters") << "Form6"
                                                            << "зернышко 1 + зернышко 2 ->"
                                                            << "Лиса съела петуха! Начните заново"
                                                            << "Л П1 П2 |З1 З2|->|З1 З2 ";
    QTest::newRow("fox with grains is safe") << "Form6"
                                             << "петух 1 + петух 2 ->"
                                             << ""
                                             << "Л З1 З2 |П1 П2|->|П1 П2 ";
    // The fourth step brings rooster 1 back and leaves the fox with rooster 2 on the right.
    // Rooster 1 is now beside the grains on the left, but the boat is there too, so the fox's
    // verdict is the one shown.
    QTest::newRow("fox left with a rooster on the right bank")
        << "Form6"
        << "петух 1 + петух 2 ->; петух 1 <-; лиса + петух 1 ->; петух 1 <-"
        << "Лиса съела петуха! Начните заново"
        << "П1 З1 З2 |П1|<-|Л П2 ";
    // Wolf 2, goat, dog and cabbage remain, so the goat with the cabbage, the wolf with the dog,
    // the wolf with the goat and the dog with the goat all apply. The row fixes the cabbage
    // message as the one that prevails.
    QTest::newRow("wolf 1 alone: all four hold, the cabbage one wins") << "Form7"
                                                                       << "волк 1 ->"
                                                                       << "Коза съела капусту! Начните заново"
                                                                       << "В2 К С кап |В1|->|В1 ";
    // With the cabbage gone three conflicts remain among wolf 2, goat and dog, and the message
    // about the dog and the goat prevails over both about the wolf. The next two rows isolate
    // those two.
    QTest::newRow("wolf 1 and cabbage: the dog and the goat quarrel last")
        << "Form7"
        << "волк 1 + капуста ->"
        << "Собака повздорила с козой! Начните заново"
        << "В2 К С |В1 кап|->|В1 кап ";
    QTest::newRow("goat and cabbage leave wolves with the dog") << "Form7"
                                                                << "коза + капуста ->"
                                                                << "Волк подрался с собакой! Начните заново"
                                                                << "В1 В2 С |К кап|->|К кап ";
    QTest::newRow("dog and cabbage leave wolves with the goat") << "Form7"
                                                                << "собака + капуста ->"
                                                                << "Волк съел козу! Начните заново"
                                                                << "В1 В2 К |С кап|->|С кап ";
}

void TestPuzzles::verdictsAfterACrossing()
{
    QFETCH(QString, form);
    QFETCH(QString, script);
    QFETCH(QString, verdict);
    QFETCH(QString, lastRow);
    auto window = openWindow(form);
    play(window.get(), script);

    // Steps are separated, not terminated, by ";", so a script with two separators has three steps
    // and its last row is 3.
    QCOMPARE(protocolRow(window.get(), int(script.count(u';')) + 1), lastRow);
    QCOMPARE(statusText(window.get()), verdict);
    // A loss disables the groups; an empty verdict must leave them usable. The colour is checked
    // only for a loss, since no text is shown otherwise.
    QCOMPARE(groupsEnabled(window.get()), verdict.isEmpty());
    if (!verdict.isEmpty())
        QCOMPARE(statusColour(window.get()), kRed);
}

// The "before" script must lead to a position where play goes on; an empty one means the start.
// The command is then impossible because the boat is on the wrong bank, because a passenger is not
// beside it, or both.
void TestPuzzles::refusals_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("command");

    QTest::newRow("tourists: mother to the left at the start") << "Form1"
                                                               << ""
                                                               << "Мать <-";
    // After the two steps brother 1 and the boat are on the left and brother 2 is on the right.
    // The three cases built on this position break different conditions: a split pair, a passenger
    // away from the boat, and a boat away from the passenger.
    QTest::newRow("tourists: brothers on different banks") << "Form1"
                                                           << "Брат 1 + Брат 2 ->; Брат 1 <-"
                                                           << "Брат 1 + Брат 2 ->";
    QTest::newRow("tourists: brother on the other bank from the boat") << "Form1"
                                                                       << "Брат 1 + Брат 2 ->; Брат 1 <-"
                                                                       << "Брат 2 ->";
    QTest::newRow("tourists: boat is not on the right bank") << "Form1"
                                                             << "Брат 1 + Брат 2 ->; Брат 1 <-"
                                                             << "Брат 2 <-";
    QTest::newRow("wolf to the left at the start") << "Form4"
                                                   << ""
                                                   << "волк <-";
    // The goat's crossing leaves the boat on the right, so the wolf cannot leave the left bank
    // although it stands there.
    QTest::newRow("wolf to the right after the goat") << "Form4"
                                                      << "коза ->"
                                                      << "волк ->";
    QTest::newRow("empty boat the wrong way") << "Form4"
                                              << ""
                                              << "пусто <-";
    QTest::newRow("merchants: left at the start") << "Form5"
                                                  << ""
                                                  << "купец 1 + разбойник 1 <-";
    QTest::newRow("merchants: robbers on different banks") << "Form5"
                                                           << "купец 1 + разбойник 1 ->"
                                                           << "разбойник 1 + разбойник 2 <-";
    QTest::newRow("merchants: single on the other bank") << "Form5"
                                                         << "купец 1 + разбойник 1 ->"
                                                         << "купец 2 <-";
    QTest::newRow("ferry: right while the ferry is right") << "Form6"
                                                           << "петух 1 + петух 2 ->"
                                                           << "лиса ->";
    // The ferry is on the right with rooster 1 while the fox is still on the left: one of the pair
    // could go, but the command is refused as a whole.
    QTest::newRow("ferry: figures on different banks") << "Form6"
                                                       << "петух 1 + петух 2 ->"
                                                       << "лиса + петух 1 <-";
    QTest::newRow("ferry: single on the other bank") << "Form6"
                                                     << "петух 1 + петух 2 ->"
                                                     << "лиса <-";
    QTest::newRow("wolves: left at the start") << "Form7"
                                               << ""
                                               << "коза <-";
    QTest::newRow("wolves: pair on different banks") << "Form7"
                                                     << "коза + собака ->"
                                                     << "коза + волк 1 <-";
}

void TestPuzzles::refusals()
{
    QFETCH(QString, form);
    QFETCH(QString, before);
    QFETCH(QString, command);
    auto window = openWindow(form);
    // The row a further accepted step would fill: 1 from the start, 2 after one step, 3 after two
    // steps with one ";" between them.
    const int next = before.isEmpty() ? 1 : int(before.count(u';')) + 2;
    if (!before.isEmpty()) {
        play(window.get(), before);
        QCOMPARE(statusText(window.get()), QString());
        // Proves that the last preparatory step was really written. Without this a refusal could
        // be tested from a position other than the intended one.
        QVERIFY(protocolRow(window.get(), next - 1) != QStringLiteral("|||"));
    }
    // Taken after the preparation and before the command, so any difference comes from the refused
    // command alone.
    const QList<int> positions = pictureXs(window.get());

    play(window.get(), command);

    QCOMPARE(statusText(window.get()), kRefused);
    QCOMPARE(statusColour(window.get()), kRed);
    QCOMPARE(pictureXs(window.get()), positions);
    QCOMPARE(protocolRow(window.get(), next), QStringLiteral("|||"));
    // A refusal clears the ticks and the direction, where -1 means none is chosen, but leaves the
    // groups enabled so that the pupil can enter another command.
    QVERIFY(tickedCaptions(window.get()).isEmpty());
    QCOMPARE(directionIndex(window.get()), -1);
    QVERIFY(groupsEnabled(window.get()));
}

void TestPuzzles::selectionRules_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("ticked"); // in the group's order

    // The rules themselves are tst_rules'; here what the window adds: a click reaches the rule, a step
    // unticks every box but keeps the memory, «Заново» and opening the window forget.
    QTest::newRow("merchants: memory outlives a step")
        << "Form5"
        << "клик купец 1; клик разбойник 1; нажать ->; клик купец 1; клик разбойник 2"
        << "разбойник 2";
    // One more click on merchant 1 than in the case above, and the pair is complete. Together the
    // two rows show the effect of a single click.
    QTest::newRow("merchants: memory outlives a step, then the pair")
        << "Form5"
        << "клик купец 1; клик разбойник 1; нажать ->; клик купец 1; клик разбойник 2; клик купец 1"
        << "купец 1 + разбойник 2";
    // Two boxes are still ticked after the restart, and with the memory gone two more clicks add
    // to them, leaving four ticked.
    QTest::newRow("merchants: restart forgets but keeps the ticks")
        << "Form5"
        << "клик купец 1; клик купец 2; заново; клик купец 3; клик разбойник 1"
        << "купец 1 + купец 2 + купец 3 + разбойник 1";
    QTest::newRow("merchants: reopening forgets but keeps the ticks")
        << "Form5"
        << "клик купец 1; клик купец 2; открыть; клик купец 3"
        << "купец 1 + купец 2 + купец 3";
    QTest::newRow("ferry: memory outlives a step")
        << "Form6"
        << "клик петух 1; клик петух 2; нажать ->; клик петух 1; клик лиса"
        << "лиса";
    QTest::newRow("ferry: memory outlives a step, then the pair")
        << "Form6"
        << "клик петух 1; клик петух 2; нажать ->; клик петух 1; клик лиса; клик петух 1"
        << "лиса + петух 1";
    QTest::newRow("wolves: memory outlives a step")
        << "Form7"
        << "клик коза; клик собака; нажать ->; клик коза; клик волк 1"
        << "волк 1";
    QTest::newRow("wolves: memory outlives a step, then the pair")
        << "Form7"
        << "клик коза; клик собака; нажать ->; клик коза; клик волк 1; клик коза"
        << "волк 1 + коза";
}

void TestPuzzles::selectionRules()
{
    QFETCH(QString, form);
    QFETCH(QString, clicks);
    QFETCH(QString, ticked);
    auto window = openWindow(form);
    play(window.get(), clicks);
    // The captions come in the order of the group, not of the clicks, so the expected text has to
    // follow the group too: "лиса + петух 1" even when the rooster was clicked last.
    QCOMPARE(tickedCaptions(window.get()).join(QStringLiteral(" + ")), ticked);
}

// A restart or reopening keeps the ticks but forgets the memory, which is how more than two boxes
// get ticked. These rows fix who crosses then: the first two ticked in the group's order, the
// others staying behind.
void TestPuzzles::moreThanTwoTickedAfterRestartOrReopening_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("verdict");

    // Robbers 1 and 2 were clicked last but merchants 1 and 2 come first in the group, so the
    // merchants cross. Merchant 3 is left with three robbers and the game is lost.
    QTest::newRow("merchants: four ticked, the first pair crosses")
        << "Form5"
        << "клик купец 1; клик купец 2; заново; клик разбойник 1; клик разбойник 2; нажать ->"
        << "К3 Р1 Р2 Р3 |К1 К2|->|К1 К2 "
        << "Разбойники убили купцов! Начните заново";
    // Merchant 1 and robber 1 cross and ticked robber 2 stays, leaving two merchants and two
    // robbers, so no verdict follows.
    QTest::newRow("merchants: three ticked after reopening")
        << "Form5"
        << "клик купец 1; клик разбойник 1; открыть; клик разбойник 2; нажать ->"
        << "К2 К3 Р2 Р3 |К1 Р1|->|К1 Р1 "
        << "";
    QTest::newRow("ferry: fox, rooster 1 and grain 1")
        << "Form6"
        << "клик лиса; клик петух 1; заново; клик зернышко 1; нажать ->"
        << "П2 З1 З2 |Л П1|->|Л П1 "
        << "Петух склевал зернышко! Начните заново";
    QTest::newRow("wolves: wolf 1, goat and dog") << "Form7"
                                                  << "клик волк 1; клик коза; заново; клик собака; нажать ->"
                                                  << "В2 С кап |В1 К|->|В1 К "
                                                  << "Волк подрался с собакой! Начните заново";
}

void TestPuzzles::moreThanTwoTickedAfterRestartOrReopening()
{
    QFETCH(QString, form);
    QFETCH(QString, clicks);
    QFETCH(QString, firstRow);
    QFETCH(QString, verdict);
    auto window = openWindow(form);
    play(window.get(), clicks);
    QCOMPARE(protocolRow(window.get(), 1), firstRow);
    QCOMPARE(statusText(window.get()), verdict);
}

// The forms differ after the end. Form1 and Form4 judge the position again, so a solved game
// signals twice; Form5, Form6 and Form7 replace the verdict with the red direction prompt and do
// not signal again. The last column counts signals over the whole script plus the extra press.
void TestPuzzles::furtherPressInAnEndState_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("solvedSignals");

    QTest::newRow("tourists solved: the verdict again")
        << "Form1" << solutions::kTourists << kSolved << kGreen << 2;
    QTest::newRow("wgc solved: the verdict again")
        << "Form4" << solutions::kWolfGoatCabbage << kSolved << kGreen << 2;
    QTest::newRow("wgc lost: the loss again") << "Form4"
                                              << "волк ->"
                                              << "Коза съела капусту! Начните заново" << kRed << 0;
    QTest::newRow("merchants solved: the direction prompt stays")
        << "Form5" << solutions::kMerchantsInNine << kNoDirection << kRed << 1;
    QTest::newRow("ferry lost: the direction prompt stays") << "Form6"
                                                            << "пусто ->" << kNoDirection << kRed << 0;
    QTest::newRow("wolves solved: the direction prompt stays")
        << "Form7" << solutions::kWolvesAndDog << kNoDirection << kRed << 1;
}

void TestPuzzles::furtherPressInAnEndState()
{
    QFETCH(QString, form);
    QFETCH(QString, script);
    QFETCH(QString, shown);
    QFETCH(QColor, colour);
    QFETCH(int, solvedSignals);
    auto window = openWindow(form);
    QSignalSpy solved(window.get(), &CrossingWindow::solved);
    play(window.get(), script);
    // Taken once the game has ended, so that the extra press can be shown to move nothing.
    const QList<int> positions = pictureXs(window.get());

    // The groups are disabled: the pupil can only press the button again.
    chooseDirection(window.get(), Direction::Right);
    // The direction and a box are tried as well as the button: if either still reacted in a
    // disabled group, the press could become a real command.
    clickBox(
        window->findChild<QGroupBox *>(QStringLiteral("CheckGroup1"))->findChildren<QCheckBox *>().first());
    pressGo(window.get());

    QCOMPARE(statusText(window.get()), shown);
    QCOMPARE(statusColour(window.get()), colour);
    QCOMPARE(solved.count(), solvedSignals);
    QCOMPARE(pictureXs(window.get()), positions);
    // The row after the last played one: a script of nine steps has eight separators, so row 10
    // must be empty.
    QCOMPARE(protocolRow(window.get(), int(script.count(u';')) + 2), QStringLiteral("|||"));
    QVERIFY(!groupsEnabled(window.get()));
}

// Rows come from the folders at run time, so a new .toml file is tested without a change here.
// Every file gives two rows, one by clicks and one by keys, tagged with its base name.
void TestPuzzles::everyFilePlaysAlongItsShortestPlan_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("byKeys");
    for (const char *folder : {VELMIRY_SOURCE_DIR "/puzzles", VELMIRY_SOURCE_DIR "/tests/puzzles"})
        for (const QFileInfo &file :
            QDir(QString::fromUtf8(folder)).entryInfoList({QStringLiteral("*.toml")}, QDir::Files, QDir::Name))
            for (const bool byKeys : {false, true})
                QTest::newRow(qPrintable(file.completeBaseName() + (byKeys ? QStringLiteral(" by keys") : QStringLiteral(" by clicks"))))
                    << file.filePath() << byKeys;
}

// Every puzzle file is played along a shortest plan by clicks or by its keys, each crossing's
// passengers ticked in every order (and unticked again but for the last), and ends solved; the
// boxes change only as the pupil changes them, whatever earlier turns did. The window shows each
// position: the boat and every figure on their bank's side of the river. A further command keeps
// the verdict.
void TestPuzzles::everyFilePlaysAlongItsShortestPlan()
{
    QFETCH(QString, file);
    QFETCH(bool, byKeys);
    auto window = openPuzzle(file);
    // Keyboard shortcuts reach the active window, so the run by keys cannot begin before
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const Puzzle &puzzle = window->puzzle();
    // By kinds the search is small; each position of its plan is one crossing from the one before.
    const SearchSummary search = summarizeStateSpace(puzzle, true);
    // With no plan the loop over the crossings would do nothing, so a puzzle without a solution
    // has to fail here.
    QVERIFY(search.shortestLength > 0);

    // The passenger group has a whole box for each of the puzzle's, none squeezed below its size.
    auto *group = window->findChild<QGroupBox *>(QStringLiteral("CheckGroup1"));
    const QList<QCheckBox *> boxes = group->findChildren<QCheckBox *>();
    QCOMPARE(boxes.size(), qsizetype(puzzle.items.size()));
    // Box i must belong to item i: the masks, the keys and the plan's loads below all use the box
    // index as the item number.
    for (std::size_t i = 0; i < puzzle.items.size(); ++i) {
        QCOMPARE(boxes[qsizetype(i)]->text(), puzzle.items[i].toString());
        const QCheckBox *box = boxes[qsizetype(i)];
        // A widget's geometry is in its parent's coordinates, so this comparison relies on the
        // boxes being direct children of the group.
        QVERIFY2(group->contentsRect().contains(box->geometry()) && box->height() >= box->sizeHint().height(),
            qPrintable(box->text()));
    }
    // Joins the ticked boxes into one mask, so that a selection is compared as a set, whatever the
    // order of ticking.
    const auto ticked = [&boxes] {
        Items items = 0;
        for (qsizetype i = 0; i < boxes.size(); ++i)
            if (boxes[i]->isChecked())
                items |= item(int(i));
        return items;
    };
    const auto toggle = [&](int box) {
        if (byKeys) {
            const QKeyCombination key = kBoxKeys.at(std::size_t(box));
            keys::press(key.key(), key.keyboardModifiers());
        } else {
            clickBox(boxes[box]);
        }
    };
    // By keys, Alt with an arrow both chooses the direction and makes the crossing; by clicks
    // these are two actions, and the direction has to come first.
    const auto go = [&](Direction direction) {
        if (byKeys) {
            keys::press(direction == Direction::Right ? Qt::Key_Right : Qt::Key_Left, Qt::AltModifier);
        } else {
            chooseDirection(window.get(), direction);
            pressGo(window.get());
        }
    };
    // Compares centres, so a picture's width does not affect the answer. A picture exactly at the
    // river's centre would count as being on the right.
    const auto side = [&window](const QString &image) {
        const QWidget *river = window->findChild<QWidget *>(QStringLiteral("Image1"));
        const QWidget *picture = window->findChild<QWidget *>(image);
        return picture->geometry().center().x() < river->geometry().center().x() ? Bank::Left : Bank::Right;
    };

    const std::vector<Banks> &plan = search.shortestPlanBanks;
    // Element 0 is the starting position, so step 1 is the first crossing and step - 1 is valid
    // throughout.
    for (std::size_t step = 1; step < plan.size(); ++step) {
        // A figure changed banks exactly when its bit differs between the two left banks, so the
        // exclusive or works in both directions: 111 followed by 101 gives 010, the middle figure.
        const Figures moved = Figures::fromBits(plan[step - 1].left.bits() ^ plan[step].left.bits());
        std::vector<int> load;
        for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
            if (moved.has(int(f)))
                load.push_back(puzzle.figures[f].item);
        // An empty crossing moves no figure but still needs a choice, so the item that stands for
        // the empty boat is ticked instead.
        if (load.empty())
            load.push_back(puzzle.emptyItem);
        // next_permutation goes through all the orders only when it starts from the sorted one.
        std::ranges::sort(load);
        Items wanted = 0;
        for (int box : load)
            wanted |= item(box);
        // For a load of 1 and 3 the boxes are ticked as 1, 3, unticked, then ticked as 3, 1. The
        // loop breaks before unticking the last order, which leaves the load ticked for the
        // crossing.
        for (;;) {
            for (int box : load)
                toggle(box);
            QCOMPARE(ticked(), wanted);
            if (!std::ranges::next_permutation(load).found)
                break;
            // The load has already been permuted by the condition above, so the boxes are unticked
            // in the next order, not in the one they were ticked in.
            for (int box : load)
                toggle(box);
            QCOMPARE(ticked(), Items(0));
        }
        // The plan stores where the boat is after the crossing, so a boat on the right means the
        // command was to the right.
        go(plan[step].boat == Bank::Right ? Direction::Right : Direction::Left);
        // The window's own record must match the plan's position before the pictures are compared
        // with it.
        QCOMPARE(window->plan().back(), plan[step]);
        QCOMPARE(side(QStringLiteral("Image%1").arg(window->windowLayout().boatImage)), plan[step].boat);
        // Figure f is drawn by Image f + 2, since Image1 is the river; figure 0 is Image2.
        for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
            QCOMPARE(side(QStringLiteral("Image%1").arg(f + 2)), plan[step].right.has(int(f)) ? Bank::Right : Bank::Left);
    }
    QCOMPARE(statusText(window.get()), kSolved);

    // The next key or press keeps the verdict on show.
    go(Direction::Right);
    toggle(0);
    pressGo(window.get());
    QCOMPARE(statusText(window.get()), kSolved);
    QCOMPARE(statusColour(window.get()), kGreen);
}

// The .moc file included after this holds the code that Qt's moc generates for the Q_OBJECT class
// above. It has to be included here because the class is defined in a source file, not in a
// header.
VELMIRY_TEST_MAIN(TestPuzzles)
#include "tst_puzzles.moc"
