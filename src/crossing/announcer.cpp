// The notification behind spoken messages: the notification role and a new showing for each text.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include <QAccessibleWidget>
#include <QApplication>

namespace velmiry {

namespace {

// A notification that stands directly under the application, as desktop notifications do, so that
// a screen reader does not read the puzzle window's title and statement before every message.
class AnnouncerInterface : public QAccessibleWidget
{
public:
    explicit AnnouncerInterface(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    { }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
};

QAccessibleInterface *announcerInterface(const QString &, QObject *object)
{
    if (auto *announcer = dynamic_cast<Announcer *>(object))
        return new AnnouncerInterface(announcer);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
{
    QAccessible::installFactory(announcerInterface);
    setAttribute(Qt::WA_DontShowOnScreen);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void Announcer::say(const QString &text)
{
    if (text.isEmpty())
        return;
    setAccessibleName(text);
    // Shown for assistive technology only, and hidden again at once: it is never shown again with
    // its puzzle window, which would repeat an old message.
    show();
    hide();
}

} // namespace velmiry
