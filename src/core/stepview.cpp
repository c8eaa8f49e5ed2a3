// One press of «Перевезти» from the rules to every cell, status text, colour and spoken word.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stepview.h"

#include "speech.h"

namespace velmiry {

QString spokenFinishedGame(const Puzzle &puzzle, const Banks &banks, Figures aboard, Spent spent)
{
    return spokenFinished(spokenStatus(puzzle, failure(puzzle, banks, aboard, spent)));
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
        show(QString());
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
