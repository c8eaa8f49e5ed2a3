// What a crossing window shows and says after one press of «Перевезти», worked out without widgets.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossing.h"

#include <QString>

#include <vector>

namespace velmiry {

// The status label's colour after a step; a step that sets none keeps the one it had.
enum class StatusColour { Kept, Red, Green };

// A status text as the label shows it and as a screen reader says it.
struct StatusText
{
    QString shown;
    QString spoken;
};

// Everything one command changes in the window, in the order the window applies it.
struct StepView
{
    StepResult step; // the rules' outcome, with the shown protocol cells in step.row
    int row = 0; // the protocol row a move writes
    ProtocolRow spokenRow; // the same cells in full words
    std::vector<StatusText> status; // each text the label shows in turn; the last one stays
    StatusColour colour = StatusColour::Kept;
    bool solved = false; // the step reached the goal
    bool groupsEnabled = true; // whether the boxes and the directions can still be used
    QString announcement; // one message for assistive technology
};

// What the game has left of its limits, said after each crossing: «Прошло 3 мин, осталось 14 мин.
// Переправ осталось: 4.»; empty for a puzzle with no time, no limit and no target.
QString limitsText(const Puzzle &puzzle, Spent spent);

// What a command in a finished game says: its verdict, spoken as the figures' names spell them,
// and how to play again.
QString spokenFinishedGame(const Puzzle &puzzle, const Banks &banks, Figures aboard = {}, Spent spent = {});

// What a press of «Перевезти» with these boxes and this direction shows and says, from `banks`
// reached by a crossing of `aboard`, the game having spent `spent`, with the next move written into
// protocol row `row`; pure.
StepView crossingView(const Puzzle &puzzle, const Banks &banks, int row, Items ticked, Direction direction,
    Figures aboard = {}, Spent spent = {});

} // namespace velmiry
