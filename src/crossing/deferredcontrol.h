// A control whose Qt widget is made when its window is first shown, not when the window is made.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace velmiry {

// Every window is made at start-up, but only the task menu is shown then. A control whose Qt widget
// is dear to make (a table view, a text box) stands in its window from the start, keeps its own
// contents, and makes that widget at its first showing, or sooner when somebody asks for it. The
// widget then fills the control, takes its place in the tab order and its focus.
class DeferredControl : public QWidget
{
public:
    explicit DeferredControl(QWidget *parent);

protected:
    // Makes the widget that shows the control, as a child of it; called once.
    virtual QWidget *makeWidget() = 0;
    // The widget that shows the control, made now if it has not been yet.
    QWidget *widget();
    // The widget if it has been made, else null.
    QWidget *madeWidget() const { return m_widget; }

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_widget = nullptr;
};

} // namespace velmiry
