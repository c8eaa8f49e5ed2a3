// Every puzzle's solutions, each written once in the notation of script.h.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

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

} // namespace velmiry::test::solutions
