// Every puzzle's solutions, each written once in the notation of script.h.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "puzzles.h"

#include <QString>
#include <QTest>

#include <algorithm>
#include <iterator>

// Data columns carry puzzles by address.
Q_DECLARE_METATYPE(const velmiry::Puzzle *)

namespace velmiry::test::solutions {

inline const QString kTourists = QStringLiteral(
    "Брат 1 + Брат 2 ->; Брат 1 <-; Мать ->; Брат 2 <-; Брат 1 + Брат 2 ->; Брат 1 <-; Отец ->; "
    "Брат 2 <-; Брат 1 + Брат 2 ->");

inline const QString kWolfGoatCabbage
    = QStringLiteral("коза ->; пусто <-; волк ->; коза <-; капуста ->; пусто <-; коза ->");

inline const QString kMerchantsInNine = QStringLiteral(
    "купец 1 + разбойник 1 ->; купец 1 <-; купец 1 + разбойник 2 ->; купец 1 <-; купец 1 + купец 2 ->; "
    "разбойник 1 <-; купец 3 + разбойник 1 ->; купец 1 <-; купец 1 + разбойник 3 ->");

inline const QString kMerchantsInEleven = QStringLiteral(
    "купец 1 + разбойник 1 ->; купец 1 <-; разбойник 2 + разбойник 3 ->; разбойник 1 <-; "
    "купец 1 + купец 2 ->; купец 1 + разбойник 2 <-; купец 1 + купец 3 ->; разбойник 3 <-; "
    "разбойник 1 + разбойник 2 ->; купец 1 <-; купец 1 + разбойник 3 ->");

inline const QString kFerryRoostersFirst = QStringLiteral(
    "петух 1 + петух 2 ->; петух 1 <-; лиса + петух 1 ->; петух 1 + петух 2 <-; "
    "зернышко 1 + зернышко 2 ->; пусто <-; петух 1 + петух 2 ->");

inline const QString kFerryEmptyBackFirst = QStringLiteral(
    "петух 1 + петух 2 ->; пусто <-; лиса + зернышко 1 ->; петух 1 + петух 2 <-; "
    "петух 1 + зернышко 2 ->; петух 1 <-; петух 1 + петух 2 ->");

inline const QString kWolvesAndDog = QStringLiteral(
    "коза + собака ->; коза <-; коза + капуста ->; коза <-; волк 1 + волк 2 ->; собака <-; коза + собака ->");

// Every solution above with its puzzle's file and its length in crossings: the table the suites
// iterate wherever every puzzle is played to its end.
struct Solution
{
    const char *row; // the data row's name
    const char *puzzle; // the built-in file, without ".toml"
    const QString &script;
    int crossings;
};

inline const Solution kEverySolution[] = {
    {"tourists", "tourists", kTourists, 9},
    {"wolf, goat, cabbage", "wolf-goat-cabbage", kWolfGoatCabbage, 7},
    {"merchants in 9", "merchants", kMerchantsInNine, 9},
    {"merchants in 11", "merchants", kMerchantsInEleven, 11},
    {"ferry, roosters first", "ferry", kFerryRoostersFirst, 7},
    {"ferry, empty back first", "ferry", kFerryEmptyBackFirst, 7},
    {"wolves and dog", "wolves-and-dog", kWolvesAndDog, 7},
};

// The window a solution is played in.
inline QString formOf(const Solution &solution)
{
    return builtInPuzzle(QString::fromLatin1(solution.puzzle)).menu->objectName;
}

// One data row per solution: its puzzle, its window's name, the script and its length. A built-in
// puzzle without a solution here stops the tests, so that a new puzzle file is played or noticed.
inline void addSolutionRows()
{
    QTest::addColumn<const Puzzle *>("puzzle");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("crossings");
    for (const auto &definition : builtInPuzzles())
        if (std::none_of(std::begin(kEverySolution), std::end(kEverySolution),
                [&definition](const Solution &s) { return definition->key == QLatin1String(s.puzzle); }))
            qFatal("the built-in puzzle %s has no solution in the tests' table", qPrintable(definition->key));
    for (const Solution &solution : kEverySolution) {
        QTest::newRow(solution.row) << &builtInPuzzle(QString::fromLatin1(solution.puzzle)).puzzle
                                    << formOf(solution) << solution.script << solution.crossings;
    }
}

} // namespace velmiry::test::solutions
