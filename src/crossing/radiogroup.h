// A titled column of radio buttons whose choice can also be "nothing chosen" (-1).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>

#include <span>

class QButtonGroup;

namespace velmiry {

class RadioGroup : public QGroupBox
{
public:
    RadioGroup(const QString &title, std::span<const QStringView> items, QWidget *parent);

    int itemIndex() const;
    void setItemIndex(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QButtonGroup *m_buttons;
};

} // namespace velmiry
