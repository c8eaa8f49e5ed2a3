// An application-wide filter that opens context menus from the keyboard and starts them on their first item.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "contextmenus.h"

#include "announcer.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include <utility>

namespace velmiry {

namespace {

// Where a control's menu opens from the keyboard, in its own coordinates: at the current cell of a
// table, at the caret of a text, else in its middle.
QPoint menuPoint(QWidget *control)
{
    if (auto *view = qobject_cast<QAbstractItemView *>(control); view && view->currentIndex().isValid())
        return view->viewport()->mapTo(view, view->visualRect(view->currentIndex()).center());
    if (auto *text = qobject_cast<QPlainTextEdit *>(control))
        return text->viewport()->mapTo(text, text->cursorRect().center());
    if (auto *text = qobject_cast<QTextEdit *>(control))
        return text->viewport()->mapTo(text, text->cursorRect().center());
    return control->rect().center();
}

// The notification a window's context menus are announced with, made at the first menu.
Announcer *announcer(QWidget *window)
{
    const QString name = QStringLiteral("menuAnnouncer");
    // Only this file makes a child of that name, and it makes an Announcer.
    if (auto *made = window->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly))
        return static_cast<Announcer *>(made);
    auto *announcer = new Announcer(window);
    announcer->setObjectName(name);
    return announcer;
}

class ContextMenuKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            QWidget *focused = QApplication::focusWidget();
            const bool menuKey = (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)
                || (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier);
            if (menuKey && focused && !QApplication::activePopupWidget()) {
                openContextMenu(focused);
                return true;
            }
            break;
        }
        case QEvent::ContextMenu:
            // The window system's own answer to the Menu key opens the menu where the mouse pointer
            // happens to be, before the key itself arrives; the key opens it at the focus instead.
            if (event->spontaneous() && qobject_cast<QWidget *>(watched)
                && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard)
                return true;
            if (auto *control = qobject_cast<QWidget *>(watched)) {
                m_menuComing = true;
                m_window = control->window();
                m_byKeyboard = static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard;
                // A window's description is its statement, read when it opens; coming back from the
                // menu to the window is no opening, and a screen reader would read it all again.
                control->window()->setAccessibleDescription(QString());
            }
            break;
        case QEvent::Show:
            if (auto *menu = qobject_cast<QMenu *>(watched); menu && std::exchange(m_menuComing, false)) {
                m_menu = menu;
                // Heard by name, so that a screen reader says that a menu opened before its item.
                if (menu->accessibleName().isEmpty())
                    menu->setAccessibleName(QStringLiteral("Контекстное меню"));
                QAction *first = nullptr;
                for (QAction *action : menu->actions())
                    if (!action->isSeparator() && action->isEnabled() && action->isVisible()) {
                        first = action;
                        break;
                    }
                if (std::exchange(m_byKeyboard, false) && first) {
                    menu->setActiveAction(first);
                    // A screen reader says at most the item with the focus, nothing of the menu around
                    // it, and not even the item when a menu opens a second time.
                    if (m_window)
                        announcer(m_window)->say(
                            QStringLiteral("Открыто контекстное меню: %1.").arg(first->iconText()));
                }
            }
            break;
        case QEvent::Hide:
            // The control the menu belonged to has its focus back without a new focus event from Qt,
            // so a screen reader would stay in the closed menu: tell it where the focus is.
            if (watched == m_menu) {
                m_menu = nullptr;
                QTimer::singleShot(0, this, [] {
                    if (QWidget *focused = QApplication::focusWidget()) {
                        QAccessibleEvent focus(focused, QAccessible::Focus);
                        QAccessible::updateAccessibility(&focus);
                    }
                });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool m_menuComing = false; // a context menu was asked for and has not shown yet
    bool m_byKeyboard = false; // ... from the keyboard
    QPointer<QMenu> m_menu; // the context menu on show
    QPointer<QWidget> m_window; // the window it belongs to
};

} // namespace

void openContextMenu(QWidget *control)
{
    const QPoint at = menuPoint(control);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &event);
}

void installContextMenuKeys()
{
    // Once per application; a later application (a test may make another) gets its own.
    static QPointer<ContextMenuKeys> keys;
    if (!keys) {
        // The module is also loaded by --check, whose application has no windows.
        QCoreApplication *application = QCoreApplication::instance();
        keys = new ContextMenuKeys(application);
        application->installEventFilter(keys);
    }
}

} // namespace velmiry
