// Radio group with an index; -1 unchecks every button, which Qt's exclusive groups refuse.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "radiogroup.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmiry {

RadioGroup::RadioGroup(const QString &title, std::span<const QStringView> items, QWidget *parent)
    : QGroupBox(title, parent), m_buttons(new QButtonGroup(this))
{
    // The buttons stand in a plain widget of their own inside the frame: Qt names the frame as the
    // label of every control put directly into it, and a screen reader would then say the group's
    // name twice, once for the frame it enters and once as the buttons' label.
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(6, 0, 6, 0);
    auto *buttons = new QWidget(this);
    // Qt would name it after the frame, and a screen reader skips a frame named as its only child.
    buttons->setAccessibleName(QStringLiteral("Направо или налево"));
    frame->addWidget(buttons);
    auto *column = new QVBoxLayout(buttons);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    int index = 0;
    for (const QStringView caption : items) {
        auto *button = new QRadioButton(caption.toString(), buttons);
        m_buttons->addButton(button, index++);
        button->installEventFilter(this);
        column->addWidget(button, 1);
    }
}

int RadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < m_buttons->buttons().size()) {
        m_buttons->button(index)->setChecked(true);
        return;
    }
    m_buttons->setExclusive(false);
    for (QAbstractButton *button : m_buttons->buttons())
        button->setChecked(false);
    m_buttons->setExclusive(true);
}

bool RadioGroup::eventFilter(QObject *watched, QEvent *event)
{
    // The arrow keys choose the next or the previous item, also while none is chosen yet,
    // and go round at the ends.
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (button && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int step = key == Qt::Key_Down || key == Qt::Key_Right ? 1
            : key == Qt::Key_Up || key == Qt::Key_Left                 ? -1
                                                                       : 0;
        const QList<QAbstractButton *> buttons = m_buttons->buttons();
        if (step != 0 && buttons.contains(button)) {
            const qsizetype count = buttons.size();
            QAbstractButton *next = buttons.at((buttons.indexOf(button) + step + count) % count);
            next->setFocus(Qt::TabFocusReason);
            next->click();
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace velmiry
