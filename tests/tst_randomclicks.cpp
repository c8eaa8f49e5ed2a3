// Thousands of seeded random pupil events through the real windows, the invariants checked after each.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver.h"
#include "forms.h"
#include "protocolgrid.h"
#include "puzzles.h"
#include "catalogue.h"
#include "crossingwindow.h"
#include "retold.h"
#include "testmain.h"
#include "unit3.h"
#include "windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <bit>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>

using namespace velmiry;
using namespace velmiry::test;

namespace {

// Text that check compares a mark label with: once a mark has held exactly this, it must keep it
// for the rest of the run, restarts and reopenings included.
const QString kMark = QStringLiteral("Задача решена");
constexpr int kDefaultEvents = 5000;
// Length of the log's tail. Older events drop out of m_log, so a failure after thousands of events
// still prints a readable report.
constexpr std::size_t kEventsShown = 60;

// One puzzle window; its button and mark in the task menu are the catalogue's. The boat's capacity
// is the puzzle's statement, written here on its own rather than read from the rules under test.
struct Case
{
    const char *form;
    int capacity;
};

// The form names are the keys that caseOf looks up and that puzzleWindowEntry receives. The
// capacity is the limit checkStep sets on the number of figures in one crossing.
const Case kCases[] = {{"Form1", 2}, {"Form4", 1}, {"Form5", 2}, {"Form6", 2}, {"Form7", 2}};

// The form must be listed in kCases, because the result of the search is dereferenced as it is. A
// new row in the test data therefore needs its case here first.
const Case &caseOf(const QString &form)
{
    return *std::find_if(std::begin(kCases), std::end(kCases), [&](const Case &c) { return form == c.form; });
}

// A position of the game as the pictures show it: bit f set when figure f stands on the right bank.
struct Position
{
    // The defaults are the start of a game, everyone and the boat on the left, which is also what
    // checkRestart expects after "Заново".
    unsigned right = 0;
    Bank boat = Bank::Left;
    // Gives Position the ordering std::map needs for its keys, and the equality playMove uses to
    // see whether a stray press has moved anyone.
    auto operator<=>(const Position &) const = default;
};

Banks banksOf(const Puzzle &puzzle, const Position &position)
{
    // The mask keeps the complement within the puzzle's figures: with four figures all is 0b1111,
    // so right = 0b0101 leaves 0b1010 on the left bank.
    const unsigned all = (1u << puzzle.figures.size()) - 1;
    return {Figures::fromBits(all & ~position.right), Figures::fromBits(position.right), position.boat};
}

bool solvedAt(const Puzzle &puzzle, const Position &position)
{
    const unsigned all = (1u << puzzle.figures.size()) - 1;
    // A puzzle that does not need the boat for success is solved with everyone on the right and
    // the boat on either bank, so two positions can count as solved.
    return position.right == all && (!puzzle.successNeedsBoat || position.boat == Bank::Right);
}

// Judged by the puzzle as its statement tells it, not by the program's rules: the bank the boat
// has left is the one nobody watches.
bool failedAt(const Puzzle &puzzle, const Position &position)
{
    const unsigned all = (1u << puzzle.figures.size()) - 1;
    // With three figures, right = 0b010 and the boat on the right, the left bank is unattended and
    // holds 0b111 & ~0b010 = 0b101, figures 0 and 2.
    const unsigned unattended = position.boat == Bank::Right ? all & ~position.right : position.right;
    return test::retoldOf(puzzle).loses(unattended);
}

// Translates a set of figures into the boxes a pupil ticks for it. Figures that share an item
// collapse into one box. An empty crossing has its own box if the puzzle gives one; otherwise the
// result is 0, which movesFrom takes to mean that the crossing cannot be asked for.
Items boxesOf(const Puzzle &puzzle, unsigned figures)
{
    if (figures == 0)
        return puzzle.emptyItem < 0 ? 0 : item(puzzle.emptyItem);
    Items boxes = 0;
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        if (figures & (1u << f))
            boxes |= item(puzzle.figures[f].item);
    return boxes;
}

// A crossing the tables allow from a position: who goes, and where to.
struct Move
{
    unsigned figures;
    Direction direction;
};

std::vector<Move> movesFrom(const Puzzle &puzzle, const Position &position)
{
    const Direction direction = position.boat == Bank::Left ? Direction::Right : Direction::Left;
    // The complement also sets bits above the last figure. That does no harm, because it is only
    // used to mask sets built from real figures.
    const unsigned onBoatBank = position.boat == Bank::Left ? ~position.right : position.right;
    std::vector<Move> moves;
    for (const MoveRule &rule : puzzle.rules) {
        unsigned figures = 0;
        for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
            if (rule.moves.has(int(f)))
                figures |= 1u << f;
        // Rules that name the same set of figures give one move, so that repeated rules do not
        // weigh more in the random choice.
        const bool known
            = std::any_of(moves.begin(), moves.end(), [&](const Move &m) { return m.figures == figures; });
        // Each passenger must stand on the boat's bank. With the boat on the left and right =
        // 0b001, the set 0b011 is dropped because figure 0 is already across. The empty set passes
        // this test, so boxesOf decides whether it is a move.
        if (!known && (figures & ~onBoatBank) == 0 && boxesOf(puzzle, figures) != 0)
            moves.push_back({figures, direction});
    }
    return moves;
}

// Flipping the bits serves both directions: 0b001 with a move of 0b110 gives 0b111, and taking
// 0b001 back from there gives 0b110. This holds only for figures on the boat's bank, which
// movesFrom guarantees.
Position after(const Position &position, const Move &move)
{
    return {position.right ^ move.figures, position.boat == Bank::Left ? Bank::Right : Bank::Left};
}

// Fewest crossings to the solved state from every position that can reach it without a loss.
std::map<Position, int> distancesToSolved(const Puzzle &puzzle)
{
    std::map<Position, int> distance;
    const unsigned positions = 1u << puzzle.figures.size();
    for (unsigned right = 0; right < positions; ++right)
        for (const Bank boat : {Bank::Left, Bank::Right})
            if (solvedAt(puzzle, {right, boat}))
                distance[{right, boat}] = 0;
    // Works backwards from the solved positions: each pass gives a number to positions with a move
    // to an already numbered one, until a pass adds nothing. It ends because the positions are
    // finite and none is numbered twice.
    for (bool changed = true; changed;) {
        changed = false;
        for (unsigned right = 0; right < positions; ++right)
            for (const Bank boat : {Bank::Left, Bank::Right}) {
                const Position from {right, boat};
                // Lost positions stay out of the map, so no numbered route leads through them. A
                // position that cannot reach the solution is missing as well, and chooseMove has
                // to allow for that.
                if (failedAt(puzzle, from) || distance.contains(from))
                    continue;
                int best = -1;
                for (const Move &move : movesFrom(puzzle, from)) {
                    const auto next = distance.find(after(from, move));
                    if (next != distance.end() && (best < 0 || next->second + 1 < best))
                        best = next->second + 1;
                }
                if (best >= 0) {
                    // The number is one more than that of a neighbour whose own number no longer
                    // changes. So from a position numbered above 0 there is a move to a smaller
                    // number, which is what the Solve mode follows.
                    distance[from] = best;
                    changed = true;
                }
            }
    }
    return distance;
}

// Asks the style where the indicator is drawn, because a box or radio button can be wider than the
// part of it that reacts to a click.
QPoint indicatorCentre(QAbstractButton *button, QStyle::SubElement indicator)
{
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(indicator, &option, button).center();
}

// Everything a pupil can see that the invariants speak about.
struct Seen
{
    // Horizontal positions in window coordinates, indexed like the puzzle's figures, so they
    // compare directly with leftX and rightX of the layout.
    std::vector<int> figureX;
    int boatX = 0;
    std::vector<QStringList> rows; // every row below the header, all five cells
    // Bit item(i) is set when box i is ticked, the same encoding as boxesOf, so the two can be
    // compared or masked together.
    Items ticked = 0;
    // Index of the chosen radio button, which is compared with int(Direction), or -1 when neither
    // is chosen.
    int direction = -1;
    bool passengersEnabled = true;
    bool directionsEnabled = true;
    // One text for each entry of puzzleWindows(), in that order, so an index here finds the entry
    // there.
    QStringList marks;
    QString status;
};

// Tells check which rules apply: Go is judged as a step and Again as a restart, while after the
// others the pictures and the protocol must be as they were.
enum class Event { Box, Space, Direction, Go, Again, Reopen };

// How a game is played from its start: kept alive as long as it can, led to the solution, or at random.
enum class Mode { Deep, Solve, Wild };

// Plays one puzzle window. Each input method logs its event, sends it and calls check, which
// compares a new reading of the window with the previous one in m_seen. The first broken rule
// fills m_failure, and the loops stop when they find it set. The choices come from one seeded
// generator, so a seed and an event count repeat a run.
class RandomPupil
{
public:
    // Members are initialised in the order of their declarations: the entry gives the puzzle and
    // the puzzle gives the distances, so those fields must not be reordered.
    RandomPupil(const Case &which, unsigned seed, int events)
        : m_case(which), m_entry(puzzleWindowEntry(QLatin1String(which.form))), m_puzzle(puzzleWindow(m_entry)->puzzle()),
          m_seed(seed), m_events(events), m_random(seed), m_distance(distancesToSolved(m_puzzle))
    { }

    // Opens the window from the task menu again and again until the events are spent or a check fails.
    QString run()
    {
        if (!findControls())
            return QStringLiteral("the controls of %1 are not where the test looks for them")
                .arg(m_case.form);
        QPushButton *opener = m_entry.button;
        newGame();
        // The reading the first check compares with. Without it the first click would be judged
        // against an empty Seen.
        m_seen = see();
        // Each pass is one opening of the window. playUntilClosed returns when the pupil closes
        // it, when the events are spent or when a check has failed, and only the first case leads
        // to another pass.
        while (m_done < m_events && m_failure.isEmpty())
            whileOpenedBy(opener, m_window, [this] { playUntilClosed(); });
        qInfo("seed %u, %d events: %d games, %d solved, %d lost, %d past the 24th row, deepest row %d",
            m_seed, m_done, m_games, m_solved, m_lost, m_past24, m_deepest);
        return m_failure;
    }

    int deepest() const { return m_deepest; }

private:
    const WindowLayout &layout() const
    {
        // The window must be a CrossingWindow, as the cast's result is used directly.
        return qobject_cast<const CrossingWindow *>(m_window)->windowLayout();
    }

    // By object name, wherever the window keeps them; the figures are Image2 on, the boat the next picture.
    bool findControls()
    {
        m_window = puzzleWindow(m_entry);
        if (!m_window)
            return false;
        // A window made just now lays out its controls at the next turn of the event loop.
        QCoreApplication::processEvents();
        // Pictures are taken in the order of their numbers, so m_figures[f] stands for figure f of
        // the puzzle. With three figures and no gaps, Image2 to Image4 are the figures and Image5
        // the boat; later pictures are ignored.
        for (int n = 2; n <= 8; ++n) {
            QWidget *picture = m_window->findChild<QWidget *>(QStringLiteral("Image%1").arg(n));
            if (picture && m_figures.size() < m_puzzle.figures.size())
                m_figures.push_back(picture);
            else if (picture && !m_boat)
                m_boat = picture;
        }
        auto *passengers = m_window->findChild<QGroupBox *>(QStringLiteral("CheckGroup1"));
        auto *directions = m_window->findChild<QGroupBox *>(QStringLiteral("RadioGroup1"));
        m_grid = protocolTable(m_window);
        if (!passengers || !directions || !m_grid)
            return false;
        m_boxes = passengers->findChildren<QCheckBox *>();
        m_radios = directions->findChildren<QRadioButton *>();
        // The rest of the class indexes these lists by figure, by item and by direction without
        // checking again, so a mismatch in the counts has to end the run here.
        return m_figures.size() == m_puzzle.figures.size() && m_boat
            && m_boxes.size() == int(m_puzzle.items.size()) && m_radios.size() == 2;
    }

    // Returns 0 to n - 1, so n must be at least 1. Each call uses up one number of the generator:
    // adding, removing or reordering a call changes everything a given seed plays afterwards.
    int pick(int n) { return int(m_random() % unsigned(n)); }
    bool chance(int percent) { return pick(100) < percent; }

    // Counts a new game and picks how it is played; the first is played deep (see playUntilClosed).
    void newGame()
    {
        ++m_games;
        const int roll = pick(100);
        // Half of the rolls play deep, 35 in a hundred head for the solution and 15 are wild: 49
        // is Deep, 84 is Solve, 85 is Wild. The roll is drawn for the first game too, though its
        // mode is fixed.
        m_mode = roll < 50 || m_games == 1 ? Mode::Deep : roll < 85 ? Mode::Solve : Mode::Wild;
    }

    // The pupil's turns inside one modal opening; returning closes the window.
    void playUntilClosed()
    {
        // Mouse events go to the native window, so it has to be on screen before the first of
        // them.
        if (!QTest::qWaitForWindowExposed(m_window)) {
            m_failure = QStringLiteral("the window did not open");
            return;
        }
        // The first opening has nothing to be compared with. Later ones are checked against the
        // reading left from before the window was closed.
        if (m_reopened) {
            m_row = 1; // each opening restarts the step counter
            check(Event::Reopen);
        }
        m_reopened = true;
        while (m_done < m_events && m_failure.isEmpty()) {
            const Position now = position(m_seen);
            const bool over = solvedAt(m_puzzle, now) || failedAt(m_puzzle, now);
            // The first game is not given up before its 25th row, so that even a short run (memcheck's)
            // writes the rows a short game never reaches.
            const bool keepGoing = !over && m_games == 1 && m_row <= ProtocolGrid::kStepRows + 1;
            // A finished game is restarted 60 times in a hundred. Of the remaining turns 8 in a
            // hundred close the window, and the others send stray events to groups that must stay
            // disabled. An unfinished game is seldom given up, and about four turns in five go to
            // a proper move.
            if (over ? chance(60) : !keepGoing && chance(2)) {
                pressAgain();
            } else if (!keepGoing && chance(over ? 8 : 1)) {
                log(QStringLiteral("close and open again from the task menu"));
                return; // whileOpenedBy closes the window, run() opens it again
            } else if (!over && chance(80)) {
                playMove(now);
            } else {
                randomEvent();
            }
        }
    }

    void randomEvent()
    {
        // The four kinds are equally likely. m_expected is empty whenever this runs, so a stray
        // press of the button may be accepted or refused without either being a failure.
        switch (pick(4)) {
        case 0:
            clickBox(pick(int(m_boxes.size())));
            break;
        case 1:
            spaceOnBox(pick(int(m_boxes.size())));
            break;
        case 2:
            chooseDirection(pick(2));
            break;
        default:
            pressGo();
        }
    }

    // Ticks the boxes of a crossing the rules allow, chooses its direction and presses "Перевезти",
    // now and then with a slip or a stray event in between, as a pupil would.
    void playMove(const Position &now)
    {
        const Move move = chooseMove(now);
        const Items wanted = boxesOf(m_puzzle, move.figures);
        // A stray event can undo a tick or clear them all by pressing the button, so the
        // difference is worked out again in each round, at most four times. With 0b011 ticked and
        // 0b110 wanted, boxes 0 and 2 are clicked.
        for (int round = 0; round < 4 && m_seen.ticked != wanted && m_failure.isEmpty() && m_done < m_events;
             ++round) {
            std::vector<int> toClick;
            for (int i = 0; i < int(m_boxes.size()); ++i)
                if (bool(m_seen.ticked & item(i)) != bool(wanted & item(i)))
                    toClick.push_back(i);
            std::shuffle(toClick.begin(), toClick.end(), m_random);
            // This inner loop does not look at the event limit, so a run can end a few events past
            // m_events.
            for (int i : toClick) {
                if (chance(5))
                    randomEvent();
                chance(70) ? clickBox(i) : spaceOnBox(i);
            }
        }
        // Five times in a hundred the direction is drawn blindly, which sometimes asks for a
        // crossing against the boat. Then exact is false and a refusal is accepted.
        const int direction = chance(95) ? int(move.direction) : pick(2);
        // Now and then a direction already chosen is clicked again, to show that this disturbs
        // nothing.
        if (m_seen.direction != direction || chance(10))
            chooseDirection(direction);
        if (chance(5))
            randomEvent();
        if (m_failure.isEmpty() && m_done < m_events) {
            // Exactly the move's boxes and direction, and no stray press has moved anyone since the
            // move was chosen: the window must carry out just this move.
            const bool exact = m_seen.ticked == wanted && m_seen.direction == int(move.direction)
                && position(m_seen) == now;
            m_expected = exact ? std::optional<unsigned>(move.figures) : std::nullopt;
            pressGo();
            // Cleared straight after the press, so that the expectation is not applied to a later
            // one.
            m_expected.reset();
        }
    }

    // Sorts the possible moves into lists that may overlap, then tries them from the most
    // purposeful to the least. Each choice is left to chance, so a Solve or Deep game can still
    // stray and even lose, which lets the checks see lost positions too. Wild skips straight to
    // the full list.
    Move chooseMove(const Position &now)
    {
        std::vector<Move> all = movesFrom(m_puzzle, now);
        std::vector<Move> safe;
        std::vector<Move> onward; // safe and not yet the solution
        std::vector<Move> closer;
        const auto here = m_distance.find(now);
        for (const Move &move : all) {
            const Position next = after(now, move);
            if (failedAt(m_puzzle, next))
                continue;
            safe.push_back(move);
            if (!solvedAt(m_puzzle, next))
                onward.push_back(move);
            const auto there = m_distance.find(next);
            // Both positions need a number. From one that cannot reach the solution any more,
            // closer stays empty and the choice falls through to the safe moves.
            if (here != m_distance.end() && there != m_distance.end() && there->second < here->second)
                closer.push_back(move);
        }
        const auto any
            = [this](const std::vector<Move> &moves) { return moves[std::size_t(pick(int(moves.size())))]; };
        if (m_mode == Mode::Solve && !closer.empty() && chance(85))
            return any(closer);
        if (m_mode == Mode::Deep && !onward.empty() && chance(97))
            return any(onward);
        if (m_mode != Mode::Wild && !safe.empty() && chance(90))
            return any(safe);
        // Needs at least one move, as pick cannot choose from none. playMove is called only while
        // the game is neither solved nor lost, and such a position must offer a crossing.
        return any(all);
    }

    // --- the pupil's events, each sent through the window as the window system would ---

    void mouseAt(QWidget *widget, QPoint point)
    {
        // The click goes to the window and not to the widget, so Qt itself finds what lies under
        // the point and a disabled control is treated as it would be for a real mouse.
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(m_window, point));
    }

    void clickBox(int index)
    {
        QCheckBox *box = m_boxes[index];
        log(QStringLiteral("click box «%1»").arg(box->text()));
        mouseAt(box, indicatorCentre(box, QStyle::SE_CheckBoxIndicator));
        check(Event::Box);
    }

    void spaceOnBox(int index)
    {
        QCheckBox *box = m_boxes[index];
        log(QStringLiteral("Space on box «%1»").arg(box->text()));
        // A disabled box cannot take the focus, but the key is sent to it all the same: it must
        // not become ticked, which check verifies.
        if (box->isEnabled())
            box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Space);
        check(Event::Space);
    }

    void chooseDirection(int index)
    {
        QRadioButton *radio = m_radios[index];
        log(QStringLiteral("click «%1»").arg(radio->text()));
        mouseAt(radio, indicatorCentre(radio, QStyle::SE_RadioButtonIndicator));
        check(Event::Direction);
    }

    void pressGo()
    {
        log(QStringLiteral("click «Перевезти»"));
        auto *button = m_window->findChild<QPushButton *>(QStringLiteral("Button1"));
        mouseAt(button, button->rect().center());
        check(Event::Go);
    }

    void pressAgain()
    {
        log(QStringLiteral("click «Заново»"));
        auto *button = m_window->findChild<QPushButton *>(QStringLiteral("Button3"));
        mouseAt(button, button->rect().center());
        check(Event::Again);
    }

    void log(const QString &event)
    {
        // Events are counted and logged before they are sent, so the last line of the log and the
        // number in the failure message belong to the event that broke the rule.
        ++m_done;
        m_log.push_back(QStringLiteral("#%1 %2").arg(m_done).arg(event));
        if (m_log.size() > kEventsShown)
            m_log.pop_front();
    }

    // --- what the pupil sees, and the invariants over it ---

    Seen see() const
    {
        Seen seen;
        for (const QWidget *figure : m_figures)
            seen.figureX.push_back(figure->mapTo(m_window, QPoint()).x());
        seen.boatX = m_boat->mapTo(m_window, QPoint()).x();
        // Row 0 is the header, so step row n is found at rows[n - 1].
        for (int row = 1; row < m_grid->rowCount(); ++row) {
            QStringList cells;
            // A cell without an item reads as an empty string, so it equals a cell whose text is
            // empty.
            for (int column = 0; column < m_grid->columnCount(); ++column)
                cells << (m_grid->item(row, column) ? m_grid->item(row, column)->text() : QString());
            seen.rows.push_back(cells);
        }
        for (int i = 0; i < int(m_boxes.size()); ++i)
            if (m_boxes[i]->isChecked())
                seen.ticked |= item(i);
        for (int i = 0; i < int(m_radios.size()); ++i)
            if (m_radios[i]->isChecked())
                seen.direction = i;
        seen.passengersEnabled = m_boxes.first()->parentWidget()->isEnabled();
        seen.directionsEnabled = m_radios.first()->parentWidget()->isEnabled();
        for (const PuzzleWindowEntry &entry : puzzleWindows())
            seen.marks << entry.mark->text();
        seen.status = statusText(m_window);
        return seen;
    }

    // Where the pictures stand; an x that is neither of a picture's two bank values is reported.
    Position position(const Seen &seen)
    {
        // Any x other than rightX counts as the left bank, so the answer means something only for
        // a reading that checkPictures has passed.
        Position where;
        for (std::size_t f = 0; f < m_puzzle.figures.size(); ++f)
            if (seen.figureX[f] == layout().figures[f].rightX)
                where.right |= 1u << f;
        where.boat = seen.boatX == layout().boat.rightX ? Bank::Right : Bank::Left;
        return where;
    }

    // The pictures' banks, the ticks and the direction, in the protocol's words.
    QString state()
    {
        // Reads the window anew instead of using m_seen, so the report shows it as it stands when
        // the failure is written.
        const Seen seen = see();
        const Position where = position(seen);
        QStringList ticked;
        for (int i = 0; i < int(m_boxes.size()); ++i)
            if (seen.ticked & item(i))
                ticked << m_boxes[i]->text();
        return QStringLiteral("left «%1», right «%2», boat %3, ticked «%4», direction %5, status «%6»")
            .arg(listing(m_puzzle, banksOf(m_puzzle, where), Bank::Left),
                listing(m_puzzle, banksOf(m_puzzle, where), Bank::Right),
                where.boat == Bank::Left ? QStringLiteral("left") : QStringLiteral("right"),
                ticked.join(QStringLiteral(", ")))
            .arg(seen.direction)
            .arg(seen.status);
    }

    void fail(const QString &what)
    {
        // The checks go on after a failure, and what they find next is often just a consequence,
        // so the first message is kept.
        if (!m_failure.isEmpty())
            return;
        // The first two lines are the summary and the command that repeats the run. The test cuts
        // out exactly these for its own message, so they must stay first.
        m_failure
            = QStringLiteral("%1 (%2, seed %3, event #%4)\nrepeat with: VELMIRY_RANDOM_SEED=%3 "
                             "VELMIRY_RANDOM_EVENTS=%4 tst_randomclicks %5:%6\nthe last events:\n%7\nnow: %8")
                  .arg(what, QLatin1String(m_case.form))
                  .arg(m_seed)
                  .arg(m_done)
                  .arg(QLatin1String(QTest::currentTestFunction()), QLatin1String(QTest::currentDataTag()),
                      QStringList(m_log.begin(), m_log.end()).join(u'\n'), state());
    }

    void check(Event event)
    {
        QCoreApplication::processEvents(); // repaint, as between a pupil's clicks
        const Seen before = m_seen;
        const Seen now = see();
        // Stored before the checks, so that the next event is compared with this reading. before
        // is a copy for the same reason.
        m_seen = now;
        // Comes first and ends the check on failure, because position would take a misplaced
        // picture for one on the left bank.
        checkPictures(now);
        if (!m_failure.isEmpty())
            return;
        const Position was = position(before);
        const Position is = position(now);
        const bool solved = solvedAt(m_puzzle, is);
        const bool lost = failedAt(m_puzzle, is);

        if (event == Event::Go)
            checkStep(before, now, was, is);
        else if (event == Event::Again)
            checkRestart(now, is);
        else if (now.figureX != before.figureX || now.boatX != before.boatX || now.rows != before.rows)
            fail(QStringLiteral("pictures or protocol changed without a press of a button"));
        // The pictures and rows of a reopened window were compared just above; here follow the
        // things a pupil might expect to be reset.
        if (event == Event::Reopen
            && (now.ticked != before.ticked || now.direction != before.direction
                || now.status != before.status))
            fail(QStringLiteral("opening the window again changed its ticks, direction or status"));

        if (now.passengersEnabled != now.directionsEnabled)
            fail(QStringLiteral("one group is enabled, the other is not"));
        // The groups must be enabled exactly while the game goes on, so the two values have to
        // differ: enabled in a finished game and disabled in an open one both fail.
        if (now.passengersEnabled == (solved || lost))
            fail(QStringLiteral("groups %1 in a %2 state")
                     .arg(now.passengersEnabled ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                         solved     ? QStringLiteral("solved")
                             : lost ? QStringLiteral("lost")
                                    : QStringLiteral("playing")));
        if (!now.passengersEnabled && (now.ticked != 0 || now.direction != -1))
            fail(QStringLiteral("a box is ticked or a direction chosen while the groups are disabled"));

        for (int c = 0; c < now.marks.size(); ++c) {
            // Compares addresses, so m_entry has to be the very element of puzzleWindows() and not
            // a copy. The subtraction that finds its index below relies on the same.
            const bool ours = &puzzleWindows()[std::size_t(c)] == &m_entry;
            if (before.marks[c] == kMark && now.marks[c] != kMark)
                fail(QStringLiteral("a solved mark was taken back"));
            if (!ours && !now.marks[c].isEmpty())
                fail(QStringLiteral("another puzzle's mark was written"));
        }
        if (event == Event::Go && solved && now.marks[int(&m_entry - puzzleWindows().data())] != kMark)
            fail(QStringLiteral("the puzzle is solved but its mark is not written"));
    }

    void checkPictures(const Seen &now)
    {
        for (std::size_t f = 0; f < m_puzzle.figures.size(); ++f) {
            const Place &place = layout().figures[f];
            if (now.figureX[f] != place.leftX && now.figureX[f] != place.rightX)
                fail(QStringLiteral("picture %1 stands at x %2, neither %3 nor %4")
                         .arg(m_figures[f]->objectName())
                         .arg(now.figureX[f])
                         .arg(place.leftX)
                         .arg(place.rightX));
        }
        if (now.boatX != layout().boat.leftX && now.boatX != layout().boat.rightX)
            fail(QStringLiteral("the boat stands at x %1").arg(now.boatX));
    }

    void checkStep(const Seen &before, const Seen &now, const Position &was, const Position &is)
    {
        // Holds for a refused press as well as an accepted one, so it stands before the two are
        // told apart.
        if (now.ticked != 0 || now.direction != -1)
            fail(QStringLiteral("a box is still ticked or a direction chosen after «Перевезти»"));
        // The boat alone decides, since it moves in any accepted crossing, even one without
        // passengers.
        const bool accepted = now.boatX != before.boatX;
        // The figures whose bank changed: from 0b001 to 0b111 it is 0b110, figures 1 and 2.
        const unsigned moved = was.right ^ is.right;
        if (!accepted) {
            if (moved != 0 || now.rows != before.rows)
                fail(QStringLiteral("a refused step moved a figure or wrote the protocol"));
            if (m_expected)
                fail(QStringLiteral("the window refused a crossing its rules allow"));
            return;
        }

        const Bank from = was.boat;
        const unsigned onBoatBank = from == Bank::Left ? ~was.right : was.right;
        if (is.boat == from)
            fail(QStringLiteral("the boat did not reach the other bank"));
        if (before.direction != (from == Bank::Left ? int(Direction::Right) : int(Direction::Left)))
            fail(QStringLiteral("the boat crossed against the chosen direction"));
        if ((moved & ~onBoatBank) != 0)
            fail(QStringLiteral("a figure crossed from the bank without the boat"));
        // With a capacity of 1, moved = 0b101 has two bits set and fails.
        if (std::popcount(moved) > m_case.capacity)
            fail(QStringLiteral("%1 figures crossed in a boat for %2")
                     .arg(std::popcount(moved))
                     .arg(m_case.capacity));
        // An empty crossing goes through here too: moved is 0, boxesOf returns the empty item's
        // box, and that box must have been ticked.
        if ((boxesOf(m_puzzle, moved) & ~before.ticked) != 0)
            fail(QStringLiteral("a figure crossed whose box was not ticked"));
        if (m_expected && *m_expected != moved)
            fail(QStringLiteral("the window carried out another crossing than the ticked one"));

        // The row of this step holds the cells the model gives for it, and no other cell has changed.
        const int row = m_row++;
        // Asks the rules for the same step from the state before the press. Only accepted steps
        // get this far, so m_row advances together with the rows the window writes.
        const StepResult step
            = crossingStep(m_puzzle, banksOf(m_puzzle, was), before.ticked, Direction(before.direction));
        if (step.outcome != Outcome::Moved || step.moved.bits() != moved)
            fail(QStringLiteral("the window carried out another crossing than its rules"));
        // The order of the table's columns: step number, left bank, boat, arrow, right bank.
        const QStringList wanted {
            QString::number(row), step.row.left, step.row.boat, step.row.arrow, step.row.right};
        if (int(now.rows.size()) < row || now.rows[std::size_t(row - 1)] != wanted)
            fail(QStringLiteral("row %1 reads «%2», not «%3»")
                     .arg(row)
                     .arg(int(now.rows.size()) < row ? QString() : now.rows[std::size_t(row - 1)].join(u'|'),
                         wanted.join(u'|')));
        // Rows that existed before must be unchanged. The table may also have grown during the
        // step, and a new row may hold its number in the first cell but nothing in the others.
        for (std::size_t r = 0; r < now.rows.size(); ++r)
            if (int(r) != row - 1
                && (r >= before.rows.size() ? !now.rows[r].mid(1).join(QString()).isEmpty()
                                            : now.rows[r] != before.rows[r]))
                fail(QStringLiteral("row %1 changed in the step of row %2").arg(r + 1).arg(row));

        m_deepest = std::max(m_deepest, row);
        // Counts each time the first row beyond the initial table is written, so once for a game
        // that gets that far without being closed.
        if (row == ProtocolGrid::kStepRows + 1)
            ++m_past24;
        if (solvedAt(m_puzzle, is))
            ++m_solved;
        if (failedAt(m_puzzle, is))
            ++m_lost;
    }

    void checkRestart(const Seen &now, const Position &is)
    {
        m_row = 1;
        // The restart has happened in the window, so the new game and its mode are drawn here,
        // whatever the checks below find.
        newGame();
        if (is.right != 0 || is.boat != Bank::Left)
            fail(QStringLiteral("«Заново» left a picture off its start"));
        // Rows added by a long game must be gone again, not just emptied.
        if (int(now.rows.size()) != ProtocolGrid::kStepRows)
            fail(QStringLiteral("«Заново» left %1 step rows").arg(now.rows.size()));
        for (std::size_t r = 0; r < now.rows.size(); ++r)
            if (now.rows[r].value(0) != QString::number(r + 1)
                || !now.rows[r].mid(1).join(QString()).isEmpty())
                fail(QStringLiteral("«Заново» left row %1 as «%2»").arg(r + 1).arg(now.rows[r].join(u'|')));
        if (!now.status.isEmpty())
            fail(QStringLiteral("«Заново» left the status «%1»").arg(now.status));
    }

    const Case &m_case;
    PuzzleWindowEntry &m_entry;
    const Puzzle &m_puzzle;
    const unsigned m_seed;
    const int m_events;
    std::mt19937 m_random;
    // Worked out once for the whole run, as it depends on the puzzle alone.
    const std::map<Position, int> m_distance;

    QWidget *m_window = nullptr;
    std::vector<QWidget *> m_figures;
    QWidget *m_boat = nullptr;
    QList<QCheckBox *> m_boxes;
    QList<QRadioButton *> m_radios;
    QTableWidget *m_grid = nullptr;

    // The last reading of the window, from which the next move is chosen and against which the
    // next event is judged.
    Seen m_seen;
    Mode m_mode = Mode::Deep;
    int m_row = 1; // the protocol row the next accepted step writes
    std::optional<unsigned> m_expected; // the crossing the next press must carry out, when known
    bool m_reopened = false; // the window has been open before
    int m_done = 0;
    std::deque<QString> m_log;
    // Empty as long as the rules have held; the loops read it as their stop signal, and run
    // returns it.
    QString m_failure;

    int m_games = 0;
    int m_solved = 0;
    int m_lost = 0;
    int m_past24 = 0;
    int m_deepest = 0;
};

// A variable that is unset, empty, negative or not a number gives the fallback and sets given to
// false: "12" is 12, while "-5" is the fallback.
unsigned environmentNumber(const char *name, unsigned fallback, bool *given = nullptr)
{
    bool ok = false;
    const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
    if (given)
        *given = ok;
    return ok ? value : fallback;
}

} // namespace

class TestRandomClicks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void randomPupilKeepsEveryInvariant_data();
    void randomPupilKeepsEveryInvariant();

private:
    std::unique_ptr<Forms> m_forms;
};

void TestRandomClicks::init()
{
    // Qt Test calls init before each data row, so every puzzle starts with newly built forms.
    // check fails if another puzzle's mark holds text, so rows must not inherit each other's
    // windows.
    m_forms = std::make_unique<Forms>();
    Form3->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
}

void TestRandomClicks::cleanup()
{
    m_forms.reset();
}

void TestRandomClicks::randomPupilKeepsEveryInvariant_data()
{
    // Each form named here must also be in kCases. The seeds are fixed, so an ordinary run plays
    // the same games each time.
    QTest::addColumn<QString>("form");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("tourists") << "Form1" << 1u;
    QTest::newRow("wolf-goat-cabbage") << "Form4" << 2u;
    QTest::newRow("merchants-robbers") << "Form5" << 3u;
    QTest::newRow("fox-roosters-grains") << "Form6" << 4u;
    QTest::newRow("goat-cabbage-wolves-dog") << "Form7" << 5u;
}

void TestRandomClicks::randomPupilKeepsEveryInvariant()
{
    QFETCH(QString, form);
    QFETCH(unsigned, seed);
    bool chosen = false;
    // A seed or event count from the environment replaces the value in every row that runs, which
    // is why the repeat command in the failure message also names the row.
    seed = environmentNumber("VELMIRY_RANDOM_SEED", seed, &chosen);
    bool longer = false;
    const int events = int(environmentNumber("VELMIRY_RANDOM_EVENTS", kDefaultEvents, &longer));

    RandomPupil pupil(caseOf(form), seed, events);
    const QString failure = pupil.run();
    // The events leading to a failure are too many lines for the failure message itself.
    if (!failure.isEmpty())
        qWarning().noquote() << failure;
    QVERIFY2(failure.isEmpty(), qPrintable(failure.section(u'\n', 0, 1)));
    // The fixed runs must reach the rows a short game never writes.
    if (!chosen && !longer)
        QVERIFY2(pupil.deepest() > 24, qPrintable(QStringLiteral("deepest row %1").arg(pupil.deepest())));
}

VELMIRY_TEST_MAIN(TestRandomClicks)
#include "tst_randomclicks.moc"
