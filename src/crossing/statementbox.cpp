// The statement's text box, laid out only when a pupil first opens its window.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "statementbox.h"

#include "look.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace velmiry {

namespace {

constexpr int kDocumentMargin = 2;

} // namespace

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
    box->document()->setDocumentMargin(kDocumentMargin);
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

int StatementBox::heightForWidth(int width) const
{
    if (!m_heights)
        m_heights = std::make_unique<StatementHeights>(m_text);
    return m_heights->at(width);
}

int StatementBox::textInset()
{
    return QApplication::style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + kDocumentMargin;
}

StatementHeights::StatementHeights(const QString &text)
{
    // Wrapped as the box wraps it: at a word's end, a word longer than a line anywhere.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString &paragraph : text.split(u'\n')) {
        auto layout = std::make_unique<QTextLayout>(paragraph, arial16());
        layout->setTextOption(option);
        // Laid out for good: each width only clears the lines and breaks them again, from the
        // text shaped once (ending or beginning a layout would shape it again).
        layout->beginLayout();
        m_paragraphs.push_back(std::move(layout));
    }
}

StatementHeights::~StatementHeights()
{
    for (const std::unique_ptr<QTextLayout> &layout : m_paragraphs)
        layout->endLayout();
}

int StatementHeights::at(int width) const
{
    const int inset = StatementBox::textInset();
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const qreal lineWidth = std::max(1, width - 2 * inset - bar);
    qreal height = 0;
    for (const std::unique_ptr<QTextLayout> &layout : m_paragraphs) {
        layout->clearLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth);
            height += line.height();
        }
    }
    // The box shows a last line whole only with a pixel to spare under it.
    return int(std::ceil(height)) + 2 * inset + 1;
}

} // namespace velmiry
