// Keyboard-only playing of the crossing windows for the GUI tests.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard.h"
#include "keys.h"

#include "script.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

namespace velmiry::test::keys {

namespace {

QList<QCheckBox *> boxes(QWidget *window)
{
    return window->findChild<QGroupBox *>(QStringLiteral("CheckGroup1"))->findChildren<QCheckBox *>();
}

// Listed in child order, which play() relies on when it takes a Direction value as an index.
QList<QRadioButton *> radios(QWidget *window)
{
    return window->findChild<QGroupBox *>(QStringLiteral("RadioGroup1"))->findChildren<QRadioButton *>();
}

QStringList ticked(QWidget *window)
{
    QStringList captions;
    for (QCheckBox *box : boxes(window))
        if (box->isChecked())
            captions << box->text();
    return captions;
}

// Order and repeats are ignored, so a script may name its figures in any order.
bool sameSet(const QStringList &a, const QStringList &b)
{
    return QSet<QString>(a.begin(), a.end()) == QSet<QString>(b.begin(), b.end());
}

} // namespace

QWidget *focused()
{
    return QApplication::focusWidget();
}

// Without a focused widget the key goes to the active window, and without that either it is
// dropped silently.
void press(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = focused();
    if (!target)
        target = QApplication::activeWindow();
    if (target)
        QTest::keyClick(target, Qt::Key(key), modifiers);
}

// The focus is tested before each press, so a widget that already has it costs no key. Forty
// presses are the bound.
bool tabTo(const std::function<bool(QWidget *)> &wanted)
{
    for (int presses = 0; presses < 40; ++presses) {
        if (focused() && wanted(focused()))
            return true;
        press(Qt::Key_Tab);
    }
    return false;
}

bool tabTo(QWidget *wanted)
{
    return tabTo([wanted](QWidget *widget) { return widget == wanted; });
}

QList<QWidget *> tabRound(bool backwards, int limit)
{
    // From A in a ring of A, B and C this gives B, C, A going forwards and C, B, A going
    // backwards.
    QWidget *start = focused();
    QList<QWidget *> visited;
    for (int presses = 0; presses < limit; ++presses) {
        // Qt reports Shift+Tab as a key of its own, Backtab, with Shift still held.
        if (backwards)
            press(Qt::Key_Backtab, Qt::ShiftModifier);
        else
            press(Qt::Key_Tab);
        visited << focused();
        if (focused() == start)
            break;
    }
    return visited;
}

bool play(QWidget *window, const QString &script, QString *failure)
{
    auto *go = window->findChild<QPushButton *>(QStringLiteral("Button1"));
    auto *again = window->findChild<QPushButton *>(QStringLiteral("Button3"));
    // Stores the reason and gives false, so that a failing step can leave in one statement;
    // `failure` must not be null.
    auto fail = [failure](const QString &why) {
        *failure = why;
        return false;
    };

    for (const Action &action : parseScript(script)) {
        // Such an action is refused only when its turn comes, so the crossings before it have
        // already been played.
        if (action.kind == Action::Click || action.kind == Action::Reopen || action.keepTicks)
            return fail(QStringLiteral("the keyboard plays whole selections, not single clicks"));
        if (action.kind == Action::Again) {
            if (!tabTo(again))
                return fail(QStringLiteral("\"Заново\" not reached"));
            press(Qt::Key_Space);
            continue;
        }
        const QStringList &captions = action.captions;

        // The selection rule may untick a wanted box again; a pupil then ticks it once more.
        for (int round = 0; round < 4 && !sameSet(ticked(window), captions); ++round)
            for (QCheckBox *box : boxes(window))
                if (box->isChecked() != captions.contains(box->text())) {
                    // Space toggles whichever box has the focus, so the right one must be reached
                    // first.
                    if (!tabTo(box))
                        return fail(QStringLiteral("box \"%1\" not reached").arg(box->text()));
                    press(Qt::Key_Space);
                }
        // The rounds may have run out with the selection still wrong, so it is tested once more
        // before anything is carried out.
        if (!sameSet(ticked(window), captions))
            return fail(QStringLiteral("could not tick exactly %1").arg(captions.join(u", ")));

        if (action.direction != Direction::None) {
            const QList<QRadioButton *> directions = radios(window);
            QRadioButton *target = directions.at(int(action.direction));
            // Tab stops at a group of exclusive radio buttons once, not at each button, so
            // reaching either direction will do.
            if (!tabTo([&directions](QWidget *w) { return directions.contains(w); }))
                return fail(QStringLiteral("direction not reached"));
            // Space checks a button that has the focus but may not be checked yet. Otherwise one
            // arrow moves the focus and the check together: Up to the first button, Down to the
            // other.
            if (focused() == target)
                press(Qt::Key_Space);
            else
                press(target == directions.first() ? Qt::Key_Up : Qt::Key_Down);
            // Both are required, since an arrow that moved only the focus or only the check would
            // be a broken control.
            if (!target->isChecked() || focused() != target)
                return fail(QStringLiteral("direction %1 not chosen").arg(target->text()));
        }
        if (!tabTo(go))
            return fail(QStringLiteral("\"Перевезти\" not reached"));
        press(Qt::Key_Return);
    }
    return true;
}

bool playByAltKeys(QWidget *window, const QString &script, int *mostKeys, QString *failure)
{
    *mostKeys = 0;
    for (const Action &action : parseScript(script)) {
        // Checked before the keys are chosen, so further down any direction other than Right means
        // Left.
        if (action.kind != Action::Go || action.keepTicks || action.direction == Direction::None) {
            *failure = QStringLiteral("only whole crossings are played by their keys");
            return false;
        }
        // Counts each box key of this crossing, those pressed again after the rule unticked a box
        // included. Two box keys and the crossing's own key make 3.
        int keys = 0;
        const QList<QCheckBox *> all = boxes(window);
        for (int round = 0; round < 4 && !sameSet(ticked(window), action.captions); ++round)
            for (int i = 0; i < all.size(); ++i)
                if (all[i]->isChecked() != action.captions.contains(all[i]->text())) {
                    // Box i is paired with entry i of the key table, so the table must follow the
                    // order of the boxes.
                    const QKeyCombination key = kBoxKeys.at(std::size_t(i));
                    press(key.key(), key.keyboardModifiers());
                    ++keys;
                }
        if (!sameSet(ticked(window), action.captions)) {
            *failure = QStringLiteral("could not tick exactly %1").arg(action.captions.join(u", "));
            return false;
        }
        // This one key both picks the direction and carries out the crossing, so neither the radio
        // buttons nor the go button is visited.
        press(action.direction == Direction::Right ? Qt::Key_Right : Qt::Key_Left, Qt::AltModifier);
        *mostKeys = std::max(*mostKeys, keys + 1);
    }
    return true;
}

} // namespace velmiry::test::keys
