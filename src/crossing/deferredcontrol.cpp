// The control that makes its Qt widget at its first showing.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "deferredcontrol.h"

namespace velmiry {

DeferredControl::DeferredControl(QWidget *parent) : QWidget(parent)
{
    // Until its widget is made, the control itself holds its place in the window's tab order.
    setFocusPolicy(Qt::StrongFocus);
}

QWidget *DeferredControl::widget()
{
    if (m_widget)
        return m_widget;
    m_widget = makeWidget();
    m_widget->setGeometry(rect());
    // The order matters: a focus policy set after the proxy would pass on to the widget, and a
    // control without a focus policy could not be given a tab order. A screen reader then meets a
    // plain container around the widget, as it does around every control of the window.
    setTabOrder(this, m_widget);
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_widget);
    m_widget->show();
    return m_widget;
}

void DeferredControl::showEvent(QShowEvent *event)
{
    widget();
    QWidget::showEvent(event);
}

void DeferredControl::resizeEvent(QResizeEvent *event)
{
    if (m_widget)
        m_widget->setGeometry(rect());
    QWidget::resizeEvent(event);
}

} // namespace velmiry
