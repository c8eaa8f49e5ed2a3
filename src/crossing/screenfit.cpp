// Fitting windows into the screen they open on, and the scroll area that keeps them usable there.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenfit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace velmiry {

namespace {

// The window frame's widths around the client area. Before a window manager has framed the
// window some platforms report none; then the style's title bar and frame are the estimate.
QMargins frameMargins(QWidget *window)
{
    const QMargins reported = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (!reported.isNull() || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return reported;
    const int frame = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return {frame, frame + title, frame, frame};
}

// The screen that shows most of the frame; the window's own screen when none shows any of it.
QScreen *screenOf(QWidget *window, const QRect &frame)
{
    QScreen *best = window->screen();
    qint64 bestArea = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(frame);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

// Keeps a widget covering the whole client area of its window.
class FillWindow : public QObject
{
public:
    explicit FillWindow(QWidget *filler) : QObject(filler), m_filler(filler)
    {
        filler->parentWidget()->installEventFilter(this);
        filler->setGeometry(filler->parentWidget()->rect());
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_filler->parentWidget() && event->type() == QEvent::Resize)
            m_filler->setGeometry(m_filler->parentWidget()->rect());
        return false;
    }

private:
    QWidget *m_filler;
};

class ScreenFit : public QObject
{
public:
    explicit ScreenFit(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show)
            fit();
        return false;
    }

private:
    // Moves the frame inside the available area, then shrinks what still reaches outside.
    void fit()
    {
        QRect client = m_window->geometry();
        // A window made smaller on another screen gets its full size back first.
        if (m_givenSize.isValid())
            client.setSize(m_givenSize);
        const QMargins margins = frameMargins(m_window);
        QRect frame = client.marginsAdded(margins);
        const QRect available = screenOf(m_window, frame)->availableGeometry();
        if (available.contains(frame)) {
            applyClient(client);
            return;
        }

        QSize size = client.size();
        const QSize room = available.marginsRemoved(margins).size();
        const int scrollBar = m_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_window);
        const bool tooWide = size.width() > room.width();
        const bool tooHigh = size.height() > room.height();
        // A scroll bar in one direction takes room from the other: give it that room where there is some.
        if (tooHigh)
            size.rwidth() += scrollBar;
        if (tooWide)
            size.rheight() += scrollBar;
        size = size.boundedTo(room);

        frame.setSize(size.grownBy(margins));
        frame.moveLeft(std::clamp(frame.left(), available.left(), available.right() - frame.width() + 1));
        frame.moveTop(std::clamp(frame.top(), available.top(), available.bottom() - frame.height() + 1));
        if (size != client.size() && !m_givenSize.isValid())
            m_givenSize = client.size();
        applyClient(frame.marginsRemoved(margins));
    }

    void applyClient(const QRect &client)
    {
        if (client == m_window->geometry())
            return;
        // A window of fixed size stays fixed, only at the size the screen leaves it.
        if (m_window->minimumSize() == m_window->maximumSize())
            m_window->setFixedSize(client.size());
        m_window->setGeometry(client);
    }

    QWidget *m_window;
    QSize m_givenSize; // the size before it was first made smaller, invalid until then
};

} // namespace

FixedLayoutArea::FixedLayoutArea(QSize layoutSize, QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Only the controls take the focus; the area follows it.
    setFocusPolicy(Qt::NoFocus);
    // The window's own background shows through, as it did behind the controls.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    auto *client = new QWidget;
    client->resize(layoutSize);
    setWidget(client);
    client->setAutoFillBackground(false);

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && content()->isAncestorOf(now))
            bringIntoView(now);
    });
}

void FixedLayoutArea::bringIntoView(QWidget *control)
{
    // The whole control where it fits, else as much of it as fits from its top left corner.
    const int margin = 8;
    const QRect place(control->mapTo(content(), QPoint(0, 0)), control->size());
    ensureVisible(place.right(), place.bottom(), margin, margin);
    ensureVisible(place.left(), place.top(), margin, margin);
}

QWidget *fixedLayoutClient(QWidget *window, QSize layoutSize)
{
    auto *area = new FixedLayoutArea(layoutSize, window);
    new FillWindow(area);
    return area->content();
}

void keepOnScreen(QWidget *window)
{
    new ScreenFit(window);
}

} // namespace velmiry
