// The one notation of the tests' scripts, read into actions for the windows and for the rules alone.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossing.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmiry::test {

// A script is a list of actions separated by ';':
//   "коза ->", "купец 1 + разбойник 1 <-"  tick exactly these, choose the direction, press "Перевезти";
//   "->"                                  choose the direction only and press "Перевезти";
//   "коза"                                tick only and press "Перевезти";
//   ""                                    press "Перевезти" with nothing chosen;
//   "заново"                              press "Заново";
//   "клик коза"                           click that one box, and nothing else;
//   "нажать ->"                           leave the boxes as they are, choose the direction, press
//   "Перевезти"; "открыть"                             close the window and open it again.
struct Action
{
    enum Kind { Go, Again, Click, Reopen };
    Kind kind = Go;
    bool keepTicks = false; // Go with the boxes as they are
    bool again = false; // "Заново" rather than "Перевезти"
    QStringList captions; // the boxes to tick, or the one box to click
    Direction direction = Direction::None; // "->" Right, "<-" Left, None when no arrow is given
};

inline QList<Action> parseScript(const QString &script)
{
    QList<Action> actions;
    for (QString text : script.split(u';')) {
        text = text.trimmed();
        Action action;
        if (text == QStringLiteral("заново")) {
            action.kind = Action::Again;
            action.again = true;
            actions << action;
            continue;
        }
        if (text == QStringLiteral("открыть")) {
            action.kind = Action::Reopen;
            actions << action;
            continue;
        }
        if (text.startsWith(QStringLiteral("нажать "))) {
            action.keepTicks = true;
            text = text.mid(7).trimmed();
        }
        if (text.startsWith(QStringLiteral("клик "))) {
            action.kind = Action::Click;
            action.captions << text.mid(5).trimmed();
            actions << action;
            continue;
        }
        if (text.endsWith(QLatin1String("->")) || text.endsWith(QLatin1String("<-"))) {
            action.direction = text.endsWith(QLatin1String("->")) ? Direction::Right : Direction::Left;
            text.chop(2);
        }
        for (const QString &caption : text.split(u'+', Qt::SkipEmptyParts))
            if (!caption.trimmed().isEmpty())
                action.captions << caption.trimmed();
        actions << action;
    }
    return actions;
}

} // namespace velmiry::test
