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

QWidget *StatementBox::makeWidget()
{
    auto *box = new QPlainTextEdit(this);
    box->setReadOnly(true);
    // A caret that the arrow keys move, so that a screen reader reads the statement line by line.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setFont(arial16());
    box->document()->setDocumentMargin(2);
    box->setAccessibleName(QStringLiteral("Условие задачи"));
    box->setPlainText(m_text);
    return box;
}

} // namespace velmiry
