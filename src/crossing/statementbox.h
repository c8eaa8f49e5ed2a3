// The puzzle's statement: read-only text in a box that scrolls, made when its window is first shown.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "deferredcontrol.h"

#include <QString>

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

protected:
    QWidget *makeWidget() override;

private:
    QString m_text;
};

} // namespace velmiry
