// One press of «Перевезти» from the rules to every cell, status text, colour and spoken word.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stepview.h"

#include "speech.h"

#include <QStringList>

#include <algorithm>

namespace velmiry {

QString spokenFinishedGame(const Puzzle &puzzle, const Banks &banks, Figures aboard, Spent spent)
{
    return spokenFinished(spokenStatus(puzzle, failure(puzzle, banks, aboard, spent)));
}

QString limitsText(const Puzzle &puzzle, Spent spent)
{
    QStringList parts;
    if (puzzle.timed && puzzle.maxTime > 0)
        parts << QStringLiteral("Прошло %1 мин, осталось %2 мин.")
                     .arg(spent.minutes)
                     .arg(std::max(0, puzzle.maxTime - spent.minutes));
    else if (puzzle.timed)
        parts << QStringLiteral("Прошло %1 мин.").arg(spent.minutes);
    if (puzzle.maxCrossings > 0)
        parts << QStringLiteral("Переправ осталось: %1.").arg(std::max(0, puzzle.maxCrossings - spent.crossings));
    if (puzzle.targetCrossings > 0)
        parts << QStringLiteral("Переправ сделано: %1, цель — решить за %2.")
                     .arg(spent.crossings)
                     .arg(puzzle.targetCrossings);
    return parts.join(u' ');
}

StepView crossingView(const Puzzle &puzzle, const Banks &banks, int row, Items ticked, Direction direction,
    Figures aboard, Spent spent)
{
    StepView view;
    view.row = row;
    view.groupsEnabled = !isOver(puzzle, banks, aboard, spent);
    const bool wasOver = !view.groupsEnabled;
    // A finished game moves nobody until «Заново»: its boxes cannot be ticked.
    view.step = crossingStep(puzzle, banks, wasOver ? 0 : ticked, direction, spent);
    const StepResult &step = view.step;
    const auto show = [&puzzle, &view](const QString &text) {
        view.status.push_back({text, spokenStatus(puzzle, text)});
    };

    QString spokenMove;
    switch (step.outcome) {
    case Outcome::NoDirection:
        show(promptText(step.outcome));
        view.colour = StatusColour::Red;
        break;
    case Outcome::Refused: {
        // Heard with its reason everywhere; shown with it where the window is not a classic one.
        const QString reasoned = refusalText(refusalReason(puzzle, banks, ticked, direction));
        view.status.push_back({puzzle.play == Play::Plain ? reasoned : promptText(step.outcome),
            spokenStatus(puzzle, reasoned)});
        view.colour = StatusColour::Red;
        break;
    }
    case Outcome::NoPassenger:
        // The prompt keeps the colour the label had.
        show(promptText(step.outcome));
        break;
    case Outcome::Moved:
        spokenMove = spokenStep(puzzle, step.moved, step.direction, step.banks);
        view.spokenRow = {spokenBank(puzzle, step.banks.left), spokenBoatCell(puzzle, step.moved),
            spokenDirection(step.direction), spokenBank(puzzle, step.banks.right)};
        if (puzzle.timed) {
            // The boat's cell says what the crossing took, and how long the game has taken so far.
            const QString minutes = QStringLiteral(", %1").arg(crossingTimeText(step.minutes, step.spent.minutes));
            view.step.row.boat += minutes;
            view.spokenRow.boat += minutes;
        }
        show(limitsText(puzzle, step.spent));
        break;
    }
    if (step.testsRun) {
        if (step.solved) {
            show(solvedText());
            view.colour = StatusColour::Green;
            view.solved = true;
            view.groupsEnabled = false;
        }
        if (!step.failure.isEmpty()) {
            show(step.failure);
            view.colour = StatusColour::Red;
            view.groupsEnabled = false;
        }
    }

    if (wasOver) {
        // A plain window keeps the verdict on show; the classic ones show what their step shows.
        if (puzzle.play == Play::Plain) {
            view.status.clear();
            view.colour = StatusColour::Kept;
            view.solved = false;
        }
        view.announcement = spokenFinishedGame(puzzle, banks, aboard, spent);
    } else {
        QStringList spoken {spokenMove};
        for (const StatusText &text : view.status)
            spoken << text.spoken;
        view.announcement = spokenTogether(spoken);
    }
    return view;
}

} // namespace velmiry
