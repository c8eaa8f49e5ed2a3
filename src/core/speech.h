// What a screen reader says about a crossing: steps, banks, the boat and the protocol, in full words.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossing.h"

#include <QString>

#include <utility>
#include <vector>

namespace velmiry {

// The figures on one bank in listing order, in full lower-case names: "волк, капуста", or "никого".
QString spokenBank(const Puzzle &puzzle, Figures figures);
// Who stands on each bank: "На левом берегу: волк, капуста. На правом берегу: коза."
QString spokenBanks(const Puzzle &puzzle, const Banks &banks);
// Where a figure stands, as its passenger box describes it: "на левом берегу".
QString spokenFigureBank(Bank bank);
// Where the boat lies: "Лодка у левого берега", "Паром у правого берега".
QString spokenBoatBank(const Puzzle &puzzle, Bank bank);
// The whole position: both banks, then the boat.
QString spokenPosition(const Puzzle &puzzle, const Banks &banks);
// One accepted step: who crossed (or the boat alone), to which bank, and who now stands where.
QString spokenStep(const Puzzle &puzzle, Figures moved, Direction direction, const Banks &after);
// The start position after a restart.
QString spokenRestart(const Puzzle &puzzle, const Banks &start);

// The protocol's cells in full words: who was in the boat ("купец 1 и разбойник 1", "пусто")
// and the direction ("направо", "налево").
QString spokenBoatCell(const Puzzle &puzzle, Figures moved);
QString spokenDirection(Direction direction);

// A passenger box as a screen reader says it: its figure's full name ("зёрнышко 1" for the box
// "зернышко 1"), so that a figure sounds the same in the boxes, the steps and the protocol.
QString spokenBox(const Puzzle &puzzle, int item);
// Who the selection rule took out of the boat after a click: "Волк больше не в лодке."
// Empty when no box was unticked.
QString spokenUnticked(const Puzzle &puzzle, Items unticked);
// A passenger box ticked or unticked by its key: "Волк в лодке.", "Волк не в лодке."
QString spokenBoxTicked(const Puzzle &puzzle, int item, bool ticked);
// Where a passenger of this boat is, inside a sentence: "в лодке", "на пароме", "в лодке с человеком".
QString aboardPhrase(QStringView boatName, Gender gender);
// Why a command the rules refuse cannot be carried out, in the puzzle's own terms: "папа на другом
// берегу", "в лодке помещаются двое"; empty when the command is not refused or no reason is known.
QString refusalReason(const Puzzle &puzzle, const Banks &banks, Items ticked, Direction direction);
// "Перевезти" in a finished game: the verdict and how to play again. `failure` is the loss's
// status text, empty for a solved puzzle.
QString spokenFinished(const QString &failure);
// A window opened again: where the game stands and that the protocol is written from row 1 again.
QString spokenReopened(const Puzzle &puzzle, const Banks &banks);
// A status text as a screen reader says it: a figure's word written without «ё» in the text
// («Петух склевал зернышко!») is spoken as the figure's name spells it («зёрнышко»).
QString spokenStatus(const Puzzle &puzzle, const QString &text);
// A protocol cell left from before the window was opened again: "прежняя запись: волк, коза".
QString spokenEarlier(const QString &cell);
// What a position on the map is for the pupil, besides who stands where.
struct MapPlace
{
    bool start = false;
    bool goal = false;
    bool here = false; // where the pupil's plan has got
    bool onPlan = false;
    QString failure; // the loss verdict, empty when not lost
    int crossings = 0; // how many crossings leave it on the map
    int minutes = -1; // the minutes spent, where the puzzle's time limit keeps positions apart by them
};
// A position on the map in a few words: the banks (by kinds without the figures' numbers), the boat,
// what it is, and how many crossings leave it.
QString spokenMapPosition(const Puzzle &puzzle, const Banks &banks, bool byKinds, const MapPlace &place);
// One crossing on the map: who crosses which way, and whether it loses or wins.
QString spokenMapCrossing(const Puzzle &puzzle, Figures moved, Direction direction, bool byKinds, bool losing, bool goal);
// The pupil's plan, or a shortest plan, as the protocol writes it: one crossing a line.
QString writtenPlan(const Puzzle &puzzle, const std::vector<std::pair<Figures, Direction>> &crossings);

// Texts spoken one after another in one announcement, each ending as a sentence.
QString spokenTogether(const QStringList &texts);

} // namespace velmiry
