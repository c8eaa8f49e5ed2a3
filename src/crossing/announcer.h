// An unseen notification that makes a screen reader speak a text the moment it is given.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace velmiry {

// Screen readers speak a notification when it is shown, not when a label's text changes; so each
// text is put into this notification and the notification is shown anew. It is a window of its own
// that never reaches the screen: nobody sees it, it takes no focus, and a screen reader hears the
// text alone rather than after the title and statement of the puzzle window it belongs to.
class Announcer : public QWidget
{
public:
    explicit Announcer(QWidget *owner);

    // The text spoken last.
    QString text() const { return accessibleName(); }
    // Speaks a text now, also the same text once more; an empty text is not spoken.
    void say(const QString &text);
};

} // namespace velmiry
