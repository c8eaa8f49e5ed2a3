// Every window under a real X window manager, judged by the window manager's own view of its frame.
// windowmanagers.sh runs this on Xvfb screens under window managers with different frames and
// panels, at several scales: every frame inside the work area, a window that fits exactly as
// given and without scroll bars, one that does not fit centred and only as much smaller as it
// must be, opened at its top left, and every opening at the same place, also after one that was
// closed maximised (or resized, where the window manager does not maximise dialogs).
// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms.h"
#include "mapwindow.h"
#include "given.h"
#include "catalogue.h"
#include "crossingwindow.h"
#include "testmain.h"
#include "unit2.h"
#include "unit3.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace velmiry;

namespace {

xcb_connection_t *connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

// The 32-bit values of a window's property, empty when it is not set.
std::vector<quint32> cardinals(xcb_window_t window, const char *name)
{
    xcb_connection_t *c = connection();
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, true, uint16_t(qstrlen(name)), name), nullptr), &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, false, window, atom->atom, XCB_ATOM_ANY, 0, 64), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    return std::vector<quint32>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// The work area of the current desktop as the window manager publishes it.
QRect workArea()
{
    const std::vector<quint32> areas = cardinals(rootWindow(), "_NET_WORKAREA");
    const std::vector<quint32> desktop = cardinals(rootWindow(), "_NET_CURRENT_DESKTOP");
    const std::size_t at = 4 * (desktop.empty() ? 0 : desktop[0]);
    if (areas.size() < at + 4)
        return {};
    return QRect(int(areas[at]), int(areas[at + 1]), int(areas[at + 2]), int(areas[at + 3]));
}

// One opening of a window as the X server and the window manager see it, in screen pixels.
struct Seen
{
    QRect client;
    QMargins frame; // _NET_FRAME_EXTENTS
    QRect area; // _NET_WORKAREA
    bool scrollBars = false;
    QPoint scrolled;

    QRect outer() const { return client.marginsAdded(frame); }
    bool operator==(const Seen &other) const
    {
        return client == other.client && frame == other.frame && area == other.area;
    }
};

QString describe(const Seen &seen)
{
    return QStringLiteral("client %1,%2 %3x%4, frame %5,%6,%7,%8 (L,T,R,B), work area %9,%10 %11x%12")
        .arg(seen.client.x()).arg(seen.client.y()).arg(seen.client.width()).arg(seen.client.height())
        .arg(seen.frame.left()).arg(seen.frame.top()).arg(seen.frame.right()).arg(seen.frame.bottom())
        .arg(seen.area.x()).arg(seen.area.y()).arg(seen.area.width()).arg(seen.area.height());
}

Seen look(QWidget *window)
{
    Seen seen;
    xcb_connection_t *c = connection();
    const auto id = xcb_window_t(window->winId());
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, rootWindow(), 0, 0), nullptr),
        &std::free);
    if (geometry && origin)
        seen.client = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    const std::vector<quint32> extents = cardinals(id, "_NET_FRAME_EXTENTS");
    if (extents.size() == 4)
        seen.frame = QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
    seen.area = workArea();
    if (auto *area = window->findChild<QScrollArea *>()) {
        seen.scrollBars = area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible();
        seen.scrolled = QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    }
    return seen;
}

// Looks until the window has been framed and has stayed the same for half a second.
Seen settled(QWidget *window)
{
    QElapsedTimer clock;
    clock.start();
    Seen last;
    int same = 0;
    while (clock.elapsed() < 8000) {
        QTest::qWait(100);
        const Seen now = look(window);
        same = now == last && !now.frame.isNull() ? same + 1 : 0;
        last = now;
        if (same >= 5)
            break;
    }
    return last;
}

// What is wrong with one opening of a window given `given` (in the program's units); empty when nothing.
QString fault(const Seen &seen, const QRect &given, qreal scale)
{
    // At a fractional scale each edge may round to either neighbouring pixel.
    const int slack = scale == std::floor(scale) ? 0 : 1;
    const auto px = [scale](int value) { return int(std::lround(value * scale)); };
    const QRect wanted(px(given.x()), px(given.y()), px(given.width()), px(given.height()));
    const QRect outer = seen.outer();
    const auto near = [slack](int a, int b) { return std::abs(a - b) <= slack; };
    if (seen.frame.isNull())
        return QStringLiteral("no frame: ") + describe(seen);
    if (!seen.area.contains(outer))
        return QStringLiteral("frame outside the work area: ") + describe(seen);
    if (seen.area.contains(wanted.marginsAdded(seen.frame))) {
        if (!near(seen.client.x(), wanted.x()) || !near(seen.client.y(), wanted.y())
            || !near(seen.client.width(), wanted.width()) || !near(seen.client.height(), wanted.height()))
            return QStringLiteral("fits but is not as given: ") + describe(seen);
        if (seen.scrollBars)
            return QStringLiteral("scroll bars although it has its given size: ") + describe(seen);
        return {};
    }
    // Smaller only in a direction where the given size does not fit, and then filling the work area.
    const bool wideEnough = wanted.width() + seen.frame.left() + seen.frame.right() <= seen.area.width();
    const bool highEnough = wanted.height() + seen.frame.top() + seen.frame.bottom() <= seen.area.height();
    // A window that would cover the whole work area is left a pixel of the scale narrower, so that
    // no window manager takes it for a maximised one.
    const int spare = int(std::ceil(scale));
    const bool fillsWidth = outer.width() <= seen.area.width() && outer.width() >= seen.area.width() - spare;
    if (wideEnough ? seen.client.width() < wanted.width() - slack : !fillsWidth)
        return QStringLiteral("narrower than it must be: ") + describe(seen);
    if (highEnough ? seen.client.height() < wanted.height() - slack : !near(outer.height(), seen.area.height()))
        return QStringLiteral("lower than it must be: ") + describe(seen);
    // Moved: centred in the work area, not pushed to an edge.
    const QPoint gaps = outer.topLeft() - seen.area.topLeft() - (seen.area.bottomRight() - outer.bottomRight());
    if (std::abs(gaps.x()) > 1 + 2 * slack || std::abs(gaps.y()) > 1 + 2 * slack)
        return QStringLiteral("moved but not centred: ") + describe(seen);
    if (seen.scrolled != QPoint(0, 0))
        return QStringLiteral("opened scrolled away from its top left: ") + describe(seen);
    return {};
}

} // namespace

class TestWindowManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void taskMenu();
    void movedTaskMenuMaximised();
    void reopened_data();
    void reopened();
    void mapBesideItsPuzzle_data();
    void mapBesideItsPuzzle();

private:
    std::unique_ptr<Forms> m_forms;
    QHash<QWidget *, QRect> m_given;
};

void TestWindowManager::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The window manager is up when it names its check window, and has placed its panels when the
    // work area has stayed the same for a second.
    QTRY_VERIFY_WITH_TIMEOUT(!cardinals(rootWindow(), "_NET_SUPPORTING_WM_CHECK").empty(), 15000);
    QRect area;
    int same = 0;
    for (int i = 0; i < 60 && same < 10; ++i) {
        QTest::qWait(100);
        const QRect now = workArea();
        same = now == area && now.isValid() ? same + 1 : 0;
        area = now;
    }
    QVERIFY(area.isValid());
    m_forms = std::make_unique<Forms>();
    // The place and size each window is given.
    for (QWidget *w : std::initializer_list<QWidget *>{Form1, Form2, Form3, Form4, Form5, Form6, Form7})
        m_given.insert(w, test::given(w->objectName()));
    qInfo() << "screen" << QGuiApplication::primaryScreen()->geometry() << "work area" << area << "scale"
            << QGuiApplication::primaryScreen()->devicePixelRatio();
}

void TestWindowManager::taskMenu()
{
    Form3->show();
    const Seen seen = settled(Form3);
    qInfo().noquote() << "task menu:" << describe(seen);
    const QString wrong = fault(seen, m_given.value(Form3), Form3->devicePixelRatio());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// Asks the window manager to maximise `window` or to make it normal again, as its title bar's
// button or a pager does: the program learns of it only from the window manager's answer.
void askMaximised(QWidget *window, bool maximised)
{
    xcb_connection_t *c = connection();
    const auto atom = [c](const char *name) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(qstrlen(name)), name), nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = atom("_NET_WM_STATE");
    message.data.data32[0] = maximised ? 1 : 0; // _NET_WM_STATE_ADD or _REMOVE
    message.data.data32[1] = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    message.data.data32[2] = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    message.data.data32[3] = 2; // asked by a pager, as for a click of the user's
    xcb_send_event(c, false, rootWindow(),
        uint32_t(XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) | uint32_t(XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY),
        reinterpret_cast<const char *>(&message));
    xcb_flush(c);
}

// Moved by the pupil, then maximised by the window manager: it fills the work area, and made
// normal again it comes back where the pupil had moved it, rather than being put back by the fit.
void TestWindowManager::movedTaskMenuMaximised()
{
    Form3->show();
    settled(Form3);
    Form3->move(Form3->pos() - QPoint(40, 30));
    const Seen moved = settled(Form3);
    askMaximised(Form3, true);
    QTRY_VERIFY_WITH_TIMEOUT(look(Form3).client.size() != moved.client.size(), 5000);
    const Seen maximised = settled(Form3);
    qInfo().noquote() << "maximised:" << describe(maximised);
    QVERIFY2(maximised.outer().width() >= maximised.area.width() - 1
            && maximised.outer().height() >= maximised.area.height() - 1,
        qPrintable(describe(maximised)));
    askMaximised(Form3, false);
    QTRY_VERIFY_WITH_TIMEOUT(look(Form3).client.size() == moved.client.size(), 5000);
    const Seen restored = settled(Form3);
    QVERIFY2(restored.client == moved.client,
        qPrintable(QStringLiteral("moved: %1; made normal again: %2").arg(describe(moved), describe(restored))));
}

void TestWindowManager::reopened_data()
{
    QTest::addColumn<QWidget *>("window");
    QTest::addColumn<std::function<void()>>("open");
    QTest::addColumn<bool>("sizeable");
    QTest::newRow("about") << static_cast<QWidget *>(Form2)
                           << std::function<void()>([] { Form3->MenuItem1->trigger(); }) << false;
    const std::pair<const char *, std::pair<QWidget *, QPushButton *>> puzzles[] = {
        {"tourists", {Form1, Form3->Button1}},
        {"wolf, goat, cabbage", {Form4, Form3->Button2}},
        {"merchants", {Form5, Form3->Button3}},
        {"ferry", {Form6, Form3->Button4}},
        {"wolves and dog", {Form7, Form3->Button5}},
    };
    for (const auto &[name, puzzle] : puzzles)
        QTest::newRow(name) << puzzle.first << std::function<void()>([button = puzzle.second] { button->click(); })
                            << true;
}

void TestWindowManager::reopened()
{
    QFETCH(QWidget *, window);
    QFETCH(std::function<void()>, open);
    QFETCH(bool, sizeable);
    const int openings = 5;
    const int changed = 3; // this opening is closed maximised or resized
    QList<Seen> seen;
    QStringList unchanged;
    for (int opening = 1; opening <= openings; ++opening) {
        bool closed = false;
        // The window opens modally: it is looked at and closed from inside its own event loop.
        QTimer::singleShot(0, Form3, [&] {
            QTimer::singleShot(0, window, [&] {
                seen << settled(window);
                if (sizeable && opening == changed) {
                    // Maximised where the window manager allows it for a dialog, else resized as
                    // by a drag on its corner.
                    const QSize before = seen.last().client.size();
                    const std::function<void()> changes[] = {[window] { window->showMaximized(); },
                        [window] {
                            window->showNormal();
                            window->resize(window->size() - QSize(60, 40));
                        }};
                    for (const auto &change : changes) {
                        change();
                        QElapsedTimer clock;
                        clock.start();
                        while (look(window).client.size() == before && clock.elapsed() < 3000)
                            QTest::qWait(100);
                        if (look(window).client.size() != before)
                            break;
                    }
                    // A window made smaller fills its work area, and xfwm4 then holds it as if
                    // maximised and lets the program change nothing.
                    if (look(window).client.size() == before && !seen.last().scrollBars)
                        unchanged << QString::number(opening);
                }
                window->close();
                closed = true;
            });
            open();
        });
        QTRY_VERIFY_WITH_TIMEOUT(closed, 30000);
        QTRY_VERIFY(!window->isVisible());
    }
    QCOMPARE(unchanged, QStringList());
    const qreal scale = window->devicePixelRatio();
    for (int i = 0; i < seen.size(); ++i) {
        qInfo().noquote() << "opening" << i + 1 << describe(seen[i]);
        const QString wrong = fault(seen[i], m_given.value(window), scale);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("opening %1: %2").arg(i + 1).arg(wrong)));
        QVERIFY2(seen[i].client == seen[0].client,
            qPrintable(QStringLiteral("opening %1 moved: %2").arg(i + 1).arg(describe(seen[i]))));
    }
}

void TestWindowManager::mapBesideItsPuzzle_data()
{
    QTest::addColumn<QWidget *>("window");
    QTest::addColumn<QPushButton *>("button");
    QTest::newRow("tourists") << static_cast<QWidget *>(Form1) << Form3->Button1;
    QTest::newRow("wolf, goat, cabbage") << static_cast<QWidget *>(Form4) << Form3->Button2;
    QTest::newRow("merchants") << static_cast<QWidget *>(Form5) << Form3->Button3;
    QTest::newRow("ferry") << static_cast<QWidget *>(Form6) << Form3->Button4;
    QTest::newRow("wolves and dog") << static_cast<QWidget *>(Form7) << Form3->Button5;
}

// F3 opens the map framed inside the work area, off the puzzle's boxes and buttons, with the whole
// map's rows in view (or its start at a readable size); closing the puzzle closes the map.
void TestWindowManager::mapBesideItsPuzzle()
{
    QFETCH(QWidget *, window);
    QFETCH(QPushButton *, button);
    bool closed = false;
    QPointer<MapWindow> map;
    QString wrong; // what the look inside the puzzle's modal loop found
    QTimer::singleShot(0, Form3, [&] {
        QTimer::singleShot(0, window, [&] {
            settled(window);
            QTest::keyClick(window, Qt::Key_F3);
            map = window->findChild<MapWindow *>();
            if (map) {
                const Seen seen = settled(map);
                qInfo().noquote() << "map:" << describe(seen);
                if (!seen.area.contains(seen.outer()))
                    wrong = QStringLiteral("outside the work area: ") + describe(seen);
                const qreal scale = map->devicePixelRatio();
                for (const char *name : {"CheckGroup1", "RadioGroup1", "Button1", "Button3"}) {
                    const auto *control = window->findChild<QWidget *>(QLatin1String(name));
                    const QPoint at = control->mapToGlobal(QPoint());
                    const QRect onScreen(int(at.x() * scale), int(at.y() * scale), int(control->width() * scale),
                        int(control->height() * scale));
                    if (seen.outer().intersects(onScreen.adjusted(1, 1, -1, -1)))
                        wrong = QStringLiteral("over %1: ").arg(QLatin1String(name)) + describe(seen);
                }
                const auto *view = map->findChild<QGraphicsView *>(QStringLiteral("map"));
                const QRectF inView = view->mapToScene(view->viewport()->rect()).boundingRect();
                const QRectF all = map->scene()->sceneRect();
                const bool rowsSeen = map->layout().leftToRight
                    ? inView.top() <= all.top() + 1 && inView.bottom() >= all.bottom() - 1
                    : inView.left() <= all.left() + 1 && inView.right() >= all.right() - 1;
                // A map too long to read whole is shown from its start at a readable size.
                const bool readable = view->transform().m11() >= kReadableZoom * 0.98;
                if (!(rowsSeen || readable) || !inView.contains(map->layout().nodes[0]))
                    wrong = QStringLiteral("not fitted: the view shows %1,%2 %3x%4 of %5,%6 %7x%8")
                                .arg(inView.x()).arg(inView.y()).arg(inView.width()).arg(inView.height())
                                .arg(all.x()).arg(all.y()).arg(all.width()).arg(all.height());
            }
            window->close();
            closed = true;
        });
        button->click();
    });
    QTRY_VERIFY_WITH_TIMEOUT(closed, 30000);
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(map);
    QTRY_VERIFY(!map->isVisible());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

VELMIRY_TEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
