// The puzzle's statement: read-only text in a box that scrolls, made when its window is first shown.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "deferredcontrol.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPlainTextEdit;
class QTextLayout;

namespace velmiry {

// The heights a statement's box needs to show every line of a text, at any width, as Qt's text
// layout wraps it in the box: each paragraph shaped once, its lines broken again at each width.
class StatementHeights
{
public:
    explicit StatementHeights(const QString &text);
    ~StatementHeights();

    // The height of a box `width` wide, a scroll bar's width kept free of text.
    int at(int width) const;

private:
    std::vector<std::unique_ptr<QTextLayout>> m_paragraphs;
};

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

    // The text box's room around the text: its frame and the document's margin, on each side.
    static int textInset();

    // As high as every line of the statement needs at a width: a layout gives it that height.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    QWidget *makeWidget() override;

private:
    QString m_text;
    std::optional<bool> m_scrolls; // as the window says; unsaid, the box's own choice
    mutable std::unique_ptr<StatementHeights> m_heights; // made on first need
};

} // namespace velmiry
