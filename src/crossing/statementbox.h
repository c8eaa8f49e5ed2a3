// The puzzle's statement: read-only text in a box that scrolls, made when its window is first shown.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "deferredcontrol.h"

#include <QString>

#include <optional>

class QPlainTextEdit;

namespace velmiry {

class StatementBox : public DeferredControl
{
public:
    StatementBox(const QString &text, QWidget *parent);

    // The statement itself.
    const QString &text() const { return m_text; }
    // The text box that shows the statement, made on first need.
    QPlainTextEdit *textBox();
    // Whether the statement is taller than its box. Its scroll bar is then always shown, else never:
    // a bar that came and went as the text rewrapped around it would lay the window out for ever.
    void setScrolls(bool scrolls);

protected:
    QWidget *makeWidget() override;

private:
    QString m_text;
    std::optional<bool> m_scrolls; // as the window says; unsaid, the box's own choice
};

} // namespace velmiry
