// Fitting windows into the screen they open on, and the scroll area that keeps them usable there.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenfit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <algorithm>
#include <cmath>

namespace velmiry {

namespace {

// The screen that shows most of `rect`; `fallback` when none shows any of it.
QScreen *screenOf(const QRect &rect, QScreen *fallback)
{
    QScreen *best = fallback;
    qint64 bestArea = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(rect);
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

// Fits a window into the work area of its screen at every opening, and again when the window
// manager's frame becomes known or changes and when the window goes to another screen. The
// arithmetic is done in the screen's own pixels, which are what the window manager checks:
// at a fractional scale a size rounded in the program's units can reach a pixel too far.
class ScreenFit : public QObject
{
public:
    explicit ScreenFit(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            if (event->type() == QEvent::Show && !event->spontaneous())
                open();
        } else if (watched == m_handle) {
            const QEvent::Type type = event->type();
            if (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize)
                refitWhenChanged();
        }
        return false;
    }

    // The window was laid out again at `geometry`: that is where it opens from now on.
    void giveAgain(const QRect &geometry)
    {
        m_given = geometry;
        if (!m_window->isVisible())
            return;
        m_goal = geometry;
        fit();
    }

private:
    // Each opening starts from the given place and size, unmaximised; a window the pupil took to
    // another screen opens there, at its given size.
    void open()
    {
        if (!m_given.isValid())
            m_given = m_window->geometry();
        watchHandle();
        const Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
        if (m_window->windowState() & enlarged)
            m_window->setWindowState(m_window->windowState() & ~enlarged);
        m_goal = m_given;
        m_settling = true;
        m_lostFits = 0;
        const QRect now = m_window->geometry();
        if (screenOf(now, m_window->screen()) != screenOf(m_given, m_window->screen()))
            m_goal.moveTopLeft(now.topLeft());
        fit();
        // Some window managers publish or change the frame after the window is shown without
        // any event that reaches the program, and a size asked for while the window manager was
        // still framing the window may be lost: look again a little later.
        for (const int ms : {300, 1500})
            QTimer::singleShot(ms, this, [this] { refitWhenChanged(true); });
    }

    // Follows the native window that the widget has now; a new one may come with each opening.
    void watchHandle()
    {
        QWindow *handle = m_window->windowHandle();
        if (!handle || handle == m_handle)
            return;
        if (m_handle)
            m_handle->removeEventFilter(this);
        m_handle = handle;
        handle->installEventFilter(this);
        connect(handle, &QWindow::screenChanged, this, [this] {
            if (m_fitting || !m_window->isVisible())
                return;
            m_goal = QRect(m_window->geometry().topLeft(), m_given.size());
            fit();
        });
    }

    // The frame in the screen's pixels: as the window manager reports it once it has framed the
    // window, until then as it last was, and before any framing the style's title bar and border.
    QMargins frame(QScreen *screen)
    {
        const QPlatformWindow *platform = m_handle ? m_handle->handle() : nullptr;
        const QMargins reported = platform ? platform->frameMargins() : QMargins();
        // Before the window manager has framed the window, X may give nonsense (negative margins).
        if (!reported.isNull() && reported.left() >= 0 && reported.top() >= 0 && reported.right() >= 0
            && reported.bottom() >= 0)
            m_knownFrame = reported;
        m_frameKnown = !m_knownFrame.isNull() || m_window->windowFlags().testFlag(Qt::FramelessWindowHint);
        if (m_frameKnown)
            return m_knownFrame;
        const int border = m_window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, m_window);
        const int title = m_window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, m_window);
        return QHighDpi::toNativePixels(QMargins(border, border + title, border, border), screen);
    }

    // While the opening settles, fits again when the frame or the work area differs from what the
    // last fit used or the window is not where that fit put it (a size asked for while the window
    // manager was still framing the window may be lost). Once settled, the window is the pupil's
    // and the window manager's: it is fitted again only when a larger frame or a new work area
    // leaves its frame reaching outside. A window manager that maximises it takes the borders away
    // and changes its size and place one after the other: it is left alone. `late` is a look some
    // time after the opening.
    void refitWhenChanged(bool late = false)
    {
        if (m_fitting || !m_window->isVisible() || !m_goal.isValid()
            || (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return;
        QScreen *screen = screenOf(m_goal, m_window->screen());
        const QMargins margins = frame(screen);
        const QRect area = screen->handle()->availableGeometry();
        const bool changed = margins != m_fittedFrame || area != m_fittedArea;
        const bool grown = margins.left() > m_fittedFrame.left() || margins.top() > m_fittedFrame.top()
            || margins.right() > m_fittedFrame.right() || margins.bottom() > m_fittedFrame.bottom();
        const QRect now = m_window->geometry();
        const bool lost = now != m_fitted && m_lostFits < 3;
        if (m_settling && (changed || lost)) {
            m_lostFits += !changed;
            fit();
        } else if (m_settling) {
            m_settling = !m_frameKnown;
        } else if ((grown || area != m_fittedArea)
            && !area.contains(QHighDpi::toNativePixels(now, screen).marginsAdded(margins))) {
            fit();
        } else if (late && lost && now.size() != m_fitted.size()) {
            ++m_lostFits;
            fit();
        }
    }

    // Keeps `m_goal` where its frame lies inside the work area; otherwise makes it only as much
    // smaller as it must be and centres its frame in the work area.
    void fit()
    {
        const QScopedValueRollback<bool> fitting(m_fitting, true);
        QScreen *screen = screenOf(m_goal, m_window->screen());
        const QMargins margins = frame(screen);
        const QRect area = screen->handle()->availableGeometry();
        m_fittedFrame = margins;
        m_fittedArea = area;
        const auto native = [screen](const QRect &rect) { return QHighDpi::toNativePixels(rect, screen); };
        const auto outer = [&](const QRect &client) { return native(client).marginsAdded(margins); };
        // Until the window manager has framed the window its frame is only the style's guess, often
        // taller than the real one: a window that fits without a frame keeps its given size until
        // the real frame is known, rather than being made a few pixels smaller, with scroll bars.
        if (area.contains(outer(m_goal)) || (!m_frameKnown && area.contains(native(m_goal)))) {
            apply(m_goal, screen);
            return;
        }

        const QSize room = area.marginsRemoved(margins).size();
        const QSize given = native(m_goal).size();
        QSize size = m_goal.size();
        const int scrollBar = m_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_window);
        // A scroll bar in one direction takes room from the other: give it that room where there is some.
        if (given.height() > room.height())
            size.rwidth() += scrollBar;
        if (given.width() > room.width())
            size.rheight() += scrollBar;
        size = size.boundedTo(QHighDpi::fromNativePixels(QRect(QPoint(), room), screen).size());
        // A frame that covers the whole work area is taken for a maximised window by some window
        // managers (xfwm4), which then keep it at a size of their own: a pixel narrower, it is not.
        if (native(QRect(QPoint(), size)).size().grownBy(margins).expandedTo(area.size()) == area.size()
            && native(QRect(QPoint(), size)).width() >= room.width())
            size.rwidth() -= 1;
        // The frame centred in the work area. Rounding to the screen's pixels may leave it a pixel
        // outside: then it is nudged in, and where no place of the scale's grid fits, made a pixel
        // smaller on that side.
        QRect client;
        for (int attempt = 0; attempt < 4; ++attempt) {
            const QSize frameSize = native(QRect(QPoint(), size)).size().grownBy(margins);
            const QPoint topLeft = area.topLeft()
                + QPoint((area.width() - frameSize.width()) / 2 + margins.left(),
                    (area.height() - frameSize.height()) / 2 + margins.top());
            client = QRect(QHighDpi::fromNativePixels(QRect(topLeft, QSize(1, 1)), screen).topLeft(), size);
            for (int nudge = 0; nudge < 2 && !area.contains(outer(client)); ++nudge) {
                const QRect out = outer(client);
                client.translate(out.left() < area.left() ? 1 : out.right() > area.right() ? -1 : 0,
                    out.top() < area.top() ? 1 : out.bottom() > area.bottom() ? -1 : 0);
            }
            const QRect out = outer(client);
            if (area.contains(out))
                break;
            size -= QSize(out.left() < area.left() || out.right() > area.right() ? 1 : 0,
                out.top() < area.top() || out.bottom() > area.bottom() ? 1 : 0);
        }
        apply(client, screen);
    }

    void apply(const QRect &client, QScreen *screen)
    {
        // At a fractional scale Qt asks the window manager for sizes in steps of the scale rounded
        // to whole pixels of the screen, counted from the base size, and the window manager rounds
        // any other size down. A small base size that the wanted size is whole steps from keeps
        // that size exact and leaves the pupil free to resize the window.
        const qreal scale = QHighDpiScaling::factor(screen);
        if (scale != std::round(scale)) {
            const QSize step = QHighDpi::toNativePixels(QSize(1, 1), screen);
            const QSize wanted = QHighDpi::toNativePixels(client.size(), screen);
            const auto baseFor = [](int wanted, int step, const auto &native) {
                int base = 1;
                while (base < 4 * step && (wanted - native(base)) % step != 0)
                    ++base;
                return base;
            };
            m_window->setBaseSize(
                baseFor(wanted.width(), step.width(),
                    [screen](int v) { return QHighDpi::toNativePixels(QSize(v, 1), screen).width(); }),
                baseFor(wanted.height(), step.height(),
                    [screen](int v) { return QHighDpi::toNativePixels(QSize(1, v), screen).height(); }));
        }
        m_fitted = client;
        if (client == m_window->geometry())
            return;
        // A window of fixed size stays fixed, only at the size the screen leaves it.
        if (m_window->minimumSize() == m_window->maximumSize())
            m_window->setFixedSize(client.size());
        m_window->setGeometry(client);
    }

    QWidget *m_window;
    QPointer<QWindow> m_handle; // the native window watched for its frame
    QRect m_given; // the place and size the window was built with
    QRect m_goal; // where the current opening wants the window
    QMargins m_knownFrame; // the frame the window manager last gave, in the screen's pixels
    bool m_frameKnown = false; // whether frame() gave the window manager's frame, not a guess
    QMargins m_fittedFrame; // the frame and the work area that the last fit used
    QRect m_fittedArea;
    QRect m_fitted; // where the last fit put the window
    bool m_settling = false; // the opening is not yet framed and where it was put
    int m_lostFits = 0; // fits of this opening made again because the window was not where put
    bool m_fitting = false;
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
    window()->installEventFilter(this);

    // Only a move of the focus inside the window scrolls: a window that opens or comes back to
    // the front keeps showing what it showed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *before, QWidget *now) {
        if (now && before && before->window() == now->window() && content()->isAncestorOf(now))
            bringIntoView(now);
    });

    // Ctrl with an arrow key scrolls from any control, a quarter of the visible part at a time.
    const struct
    {
        Qt::Key key;
        QScrollBar *bar;
        int sign;
    } scrolls[] = {{Qt::Key_Up, verticalScrollBar(), -1}, {Qt::Key_Down, verticalScrollBar(), 1},
        {Qt::Key_Left, horizontalScrollBar(), -1}, {Qt::Key_Right, horizontalScrollBar(), 1}};
    for (const auto &scroll : scrolls) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::ControlModifier | scroll.key), this);
        connect(shortcut, &QShortcut::activated, this, [bar = scroll.bar, sign = scroll.sign] {
            bar->setValue(bar->value() + sign * std::max(1, bar->pageStep() / 4));
        });
    }
}

void FixedLayoutArea::showCrossings(QWidget *boat, QWidget *river)
{
    m_boat = boat;
    m_river = river;
    boat->installEventFilter(this);
}

bool FixedLayoutArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_boat && event->type() == QEvent::Move && m_boat->isVisible()) {
        bringIntoView(m_river->geometry().united(m_boat->geometry()));
        bringIntoView(m_boat->geometry());
    }
    // Each opening shows the top left part of the layout, where the pictures are.
    if (watched == window() && event->type() == QEvent::Show && !event->spontaneous()) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
    return QScrollArea::eventFilter(watched, event);
}

void FixedLayoutArea::bringIntoView(QWidget *control)
{
    bringIntoView(QRect(control->mapTo(content(), QPoint(0, 0)), control->size()));
}

void FixedLayoutArea::bringIntoView(const QRect &place)
{
    // The whole place where it fits, else as much of it as fits from its top left corner.
    ensureVisible(place.right(), place.bottom(), kMargin, kMargin);
    ensureVisible(place.left(), place.top(), kMargin, kMargin);
}

QWidget *fixedLayoutClient(QWidget *window, QSize layoutSize)
{
    auto *area = new FixedLayoutArea(layoutSize, window);
    new FillWindow(area);
    return area->content();
}

FixedLayoutArea *fixedLayoutArea(QWidget *content)
{
    // The content lies on the area's viewport.
    return static_cast<FixedLayoutArea *>(content->parentWidget()->parentWidget());
}

void keepOnScreen(QWidget *window)
{
    new ScreenFit(window);
}

void fitAgain(QWidget *window, const QRect &geometry)
{
    for (QObject *child : window->children())
        if (auto *fit = dynamic_cast<ScreenFit *>(child))
            fit->giveAgain(geometry);
}

} // namespace velmiry
