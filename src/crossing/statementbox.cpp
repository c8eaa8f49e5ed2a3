// The statement's text box, laid out only when a pupil first opens its window.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "statementbox.h"

#include "look.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace velmiry {

StatementBox::StatementBox(const QString &text, QWidget *parent) : DeferredControl(parent), m_text(text) { }

QPlainTextEdit *StatementBox::textBox()
{
    return static_cast<QPlainTextEdit *>(widget());
}

void StatementBox::setScrolls(bool scrolls)
{
    m_scrolls = scrolls;
    if (QWidget *made = madeWidget())
        static_cast<QPlainTextEdit *>(made)->setVerticalScrollBarPolicy(
            scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

QWidget *StatementBox::makeWidget()
{
    auto *box = new QPlainTextEdit(this);
    box->setReadOnly(true);
    // A caret that the arrow keys move, so that a screen reader reads the statement line by line.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setFont(arial16());
    box->document()->setDocumentMargin(2);
    box->setAccessibleName(QStringLiteral("Условие задачи"));
    // The text wraps at the box's width, a word longer than a line anywhere: no line is cut.
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (m_scrolls)
        box->setVerticalScrollBarPolicy(*m_scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    box->setPlainText(m_text);
    return box;
}

} // namespace velmiry
