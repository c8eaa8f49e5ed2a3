// Every window on the screen it opens on, whatever its size and scale, and on a second screen.
// SPDX-License-Identifier: GPL-3.0-or-later
// Kept inside the available area, smaller and scrolled only when it must be, every control
// reachable and a puzzle playable. CTest runs this on several offscreen screens, one at the
// classroom board's scale of 2, and on a small screen with a large one beside it.
#include "driver.h"
#include "forms.h"
#include "given.h"
#include "keyboard.h"
#include "catalogue.h"
#include "crossingwindow.h"
#include "screenfit.h"
#include "solutions.h"
#include "testmain.h"
#include "unit2.h"
#include "unit3.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <memory>

using namespace velmiry;
using namespace velmiry::test;

namespace {

QWidget *window(const QString &name)
{
    for (QWidget *top : programWindows())
        if (top && top->objectName() == name)
            return top;
    qFatal("no window %s", qPrintable(name));
}

QScrollArea *areaOf(QWidget *widget)
{
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(up))
            return area;
    return nullptr;
}

// In each direction wholly in view where the control fits into the visible part of its window,
// else its start in view, no further in than the margin kept around a control brought into view.
bool inView(QWidget *control)
{
    QScrollArea *area = areaOf(control);
    const QRect view = area->viewport()->rect();
    const QRect place(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
    const auto shows = [](int start, int length, int viewLength) {
        if (length <= viewLength)
            return start >= 0 && start + length <= viewLength;
        return start >= 0 && start <= FixedLayoutArea::kMargin;
    };
    return shows(place.x(), place.width(), view.width()) && shows(place.y(), place.height(), view.height());
}

void showAndWait(QWidget *w)
{
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        qFatal("%s not shown", qPrintable(w->objectName()));
}

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowInsideTheScreen_data();
    void windowInsideTheScreen();
    void everyControlReachable_data();
    void everyControlReachable();
    void puzzlePlayableToItsEnd();
    void picturesCrispAtTheScreenScale();
    void scrolledByKeyboard();
    void openedAgainAsGiven();
    void fullSizeAgainOnALargerScreen();
    void frameKeptInsideWhereOnlyTheWindowFits();

private:
    std::unique_ptr<Forms> m_forms;
};

void TestScreenFit::initTestCase()
{
    m_forms = std::make_unique<Forms>();
    qInfo() << "screen" << QGuiApplication::primaryScreen()->availableGeometry() << "scale"
            << QGuiApplication::primaryScreen()->devicePixelRatio();
}

void TestScreenFit::windowInsideTheScreen_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QRect>("given");
    for (const test::GivenWindow &w : test::kGivenWindows)
        QTest::newRow(w.row) << QString::fromLatin1(w.form) << w.geometry;
}

void TestScreenFit::windowInsideTheScreen()
{
    QFETCH(QString, form);
    QFETCH(QRect, given);
    QWidget *w = window(form);
    showAndWait(w);
    const QRect available = w->screen()->availableGeometry();
    const QMargins frame(w->geometry().left() - w->frameGeometry().left(),
        w->geometry().top() - w->frameGeometry().top(), w->frameGeometry().right() - w->geometry().right(),
        w->frameGeometry().bottom() - w->geometry().bottom());
    QScrollArea *area = w->findChild<QScrollArea *>();
    QVERIFY(area);
    const bool scrolls = area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible();

    QVERIFY2(available.contains(w->frameGeometry()), qPrintable(QStringLiteral("%1 outside %2").arg(
        QVariant(w->frameGeometry()).toString(), QVariant(available).toString())));
    if (available.contains(given.marginsAdded(frame))) {
        QCOMPARE(w->geometry(), given);
        QVERIFY(!scrolls);
    } else {
        // Smaller only where the screen is too small, and then filling it; where the other
        // direction has room, wider or higher by the scroll bar that the first one needs.
        const QSize room = available.marginsRemoved(frame).size();
        const int bar = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
        const bool tooWide = given.width() > room.width();
        const bool tooHigh = given.height() > room.height();
        QSize expected(std::min(given.width() + (tooHigh ? bar : 0), room.width()),
            std::min(given.height() + (tooWide ? bar : 0), room.height()));
        // Never the whole available area, which window managers take for a maximised window.
        if (expected == room)
            expected.rwidth() -= 1;
        QCOMPARE(w->size(), expected);
        QCOMPARE(scrolls, tooWide || tooHigh);
        // Centred in the available area, not pushed against an edge.
        const QRect outer = w->frameGeometry();
        QVERIFY2(std::abs((outer.left() - available.left()) - (available.right() - outer.right())) <= 1
                && std::abs((outer.top() - available.top()) - (available.bottom() - outer.bottom())) <= 1,
            qPrintable(QVariant(outer).toString()));
        // Opened at the top left of its layout, where the pictures are.
        QCOMPARE(area->horizontalScrollBar()->value(), 0);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
    }
    w->hide();
}

void TestScreenFit::everyControlReachable_data()
{
    QTest::addColumn<QString>("form");
    // The five puzzle buttons; in a puzzle window the protocol, the two buttons, every passenger
    // box, the direction group and the statement.
    QTest::addColumn<int>("controls");
    QTest::newRow("task menu") << "Form3" << 5;
    QTest::newRow("tourists") << "Form1" << 3 + 4 + 2;
    QTest::newRow("merchants") << "Form5" << 3 + 6 + 2;
    QTest::newRow("ferry") << "Form6" << 3 + 6 + 2;
}

void TestScreenFit::everyControlReachable()
{
    QFETCH(QString, form);
    QFETCH(int, controls);
    QWidget *w = window(form);
    showAndWait(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    if (!keys::focused())
        keys::press(Qt::Key_Tab);
    QVERIFY(keys::focused());

    const QList<QWidget *> round = keys::tabRound();
    QCOMPARE(round.size(), controls);
    for (QWidget *control : round) {
        control->setFocus(Qt::TabFocusReason);
        QVERIFY2(inView(control), qPrintable(control->objectName()));
    }
    // Each control that takes the focus from the keyboard scrolls into view.
    for (int i = 0; i < round.size(); ++i) {
        keys::press(Qt::Key_Tab);
        QVERIFY2(inView(keys::focused()), qPrintable(keys::focused()->objectName()));
    }
    w->hide();
}

void TestScreenFit::puzzlePlayableToItsEnd()
{
    QWidget *w = Form5;
    showAndWait(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QStringList outOfView;
    const auto watch = connect(qApp, &QApplication::focusChanged, this, [&outOfView](QWidget *, QWidget *now) {
        if (now && !inView(now))
            outOfView << now->objectName();
    });
    // After each crossing the river and the boat show, wherever the keys had scrolled to.
    QWidget *river = w->findChild<QWidget *>(QStringLiteral("Image1"));
    QWidget *boat = w->findChild<QWidget *>(QStringLiteral("Image8"));
    QStringList crossingsUnseen;
    QString failure;
    const QStringList steps = solutions::kMerchantsInNine.split(u';');
    for (const QString &step : steps) {
        QVERIFY2(keys::play(w, step, &failure), qPrintable(failure));
        if (!inView(river) || !inView(boat))
            crossingsUnseen << step.trimmed();
    }
    disconnect(watch);
    QCOMPARE(statusText(w), QStringLiteral("Молодец! Ты выполнил задание!"));
    QCOMPARE(outOfView, QStringList());
    QCOMPARE(crossingsUnseen, QStringList());
    QCOMPARE(Form3->Label4->text(), QStringLiteral("Задача решена"));
    w->hide();
}

void TestScreenFit::picturesCrispAtTheScreenScale()
{
    QWidget *w = Form6;
    showAndWait(w);
    const qreal scale = w->screen()->devicePixelRatio();
    QCOMPARE(w->devicePixelRatioF(), scale);
    QWidget *fox = w->findChild<QWidget *>(QStringLiteral("Image2"));
    const QPixmap grabbed = fox->grab();
    // Drawn at the screen's own resolution, not enlarged from a picture of the window's size.
    QCOMPARE(grabbed.devicePixelRatio(), scale);
    QCOMPARE(grabbed.size(), (QSizeF(fox->size()) * scale).toSize());
    const QImage image = grabbed.toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    QVERIFY(colours.size() > 8);
    w->hide();
}

void TestScreenFit::scrolledByKeyboard()
{
    QWidget *w = Form6;
    showAndWait(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QScrollArea *area = w->findChild<QScrollArea *>();
    if (!area->verticalScrollBar()->isVisible())
        QSKIP("the window fits this screen");
    // Coming to the front with the focus on the protocol, it still shows its top left part.
    QCOMPARE(area->verticalScrollBar()->value(), 0);
    // Ctrl with the arrows scrolls, whichever control the keys go to.
    for (const char *name : {"StringGrid1", "Button1"}) {
        area->verticalScrollBar()->setValue(0);
        QWidget *control = w->findChild<QWidget *>(QString::fromLatin1(name));
        QWidget *target = control->focusProxy() ? control->focusProxy() : control;
        QTest::keyClick(target, Qt::Key_Down, Qt::ControlModifier);
        QVERIFY2(area->verticalScrollBar()->value() > 0, name);
        QTest::keyClick(target, Qt::Key_Up, Qt::ControlModifier);
        QVERIFY2(area->verticalScrollBar()->value() == 0, name);
        if (area->horizontalScrollBar()->isVisible()) {
            area->horizontalScrollBar()->setValue(0);
            QTest::keyClick(target, Qt::Key_Right, Qt::ControlModifier);
            QVERIFY2(area->horizontalScrollBar()->value() > 0, name);
        }
    }
    w->hide();
}

void TestScreenFit::openedAgainAsGiven()
{
    // Moved, or closed while maximised: the next opening is where and as large as the first.
    QWidget *w = Form4;
    showAndWait(w);
    const QRect first = w->geometry();
    w->move(w->pos() + QPoint(40, 30));
    w->hide();
    showAndWait(w);
    QCOMPARE(w->geometry(), first);
    w->showMaximized();
    QTRY_VERIFY(w->isMaximized());
    w->hide();
    showAndWait(w);
    QVERIFY(!w->isMaximized());
    QCOMPARE(w->geometry(), first);
    w->hide();
}

void TestScreenFit::fullSizeAgainOnALargerScreen()
{
    if (QGuiApplication::screens().size() < 2)
        QSKIP("one screen");
    QScreen *small = QGuiApplication::screenAt(QPoint(0, 0));
    QScreen *large = QGuiApplication::screenAt(small->geometry().topRight() + QPoint(1, 0));
    QVERIFY(large && large != small);
    QWidget *w = Form5;
    const QSize given(745, 594);
    showAndWait(w);
    QCOMPARE(w->screen(), small);
    QVERIFY(w->height() < given.height());
    w->hide();
    // Taken to the large screen while closed: there it has room for its whole layout.
    w->move(large->availableGeometry().topLeft() + QPoint(100, 100));
    showAndWait(w);
    QCOMPARE(w->screen(), large);
    QCOMPARE(w->size(), given);
    QVERIFY(large->availableGeometry().contains(w->frameGeometry()));
    w->hide();

    // Dragged there while shown, it grows back to its given size as soon as it is on that screen.
    w->move(QPoint(0, 0));
    showAndWait(w);
    QCOMPARE(w->screen(), small);
    QVERIFY(w->height() < given.height());
    w->move(large->availableGeometry().topLeft() + QPoint(200, 150));
    QTRY_COMPARE(w->screen(), large);
    QTRY_COMPARE(w->size(), given);
    QVERIFY(large->availableGeometry().contains(w->frameGeometry()));
    w->hide();
}

void TestScreenFit::frameKeptInsideWhereOnlyTheWindowFits()
{
    // A window given a pixel inside the available area on every side: the window fits, its frame not.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget w;
    w.setGeometry(available.marginsRemoved(QMargins(1, 1, 1, 1)));
    keepOnScreen(&w);
    showAndWait(&w);
    QVERIFY(w.frameGeometry() != w.geometry());
    const QRect frame = w.frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(frame.width())
                                                       .arg(frame.height())));
}

VELMIRY_TEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
