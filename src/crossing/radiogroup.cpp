// Radio group with an index; -1 unchecks every button, which Qt's exclusive groups refuse.
#include "radiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmiry {

RadioGroup::RadioGroup(const QString &title, std::span<const QStringView> items, QWidget *parent)
    : QGroupBox(title, parent), m_buttons(new QButtonGroup(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 0, 6, 0);
    column->setSpacing(0);
    int index = 0;
    for (const QStringView caption : items) {
        auto *button = new QRadioButton(caption.toString(), this);
        m_buttons->addButton(button, index++);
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

} // namespace velmiry
