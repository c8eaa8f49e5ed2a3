// Every window on the screen it opens on, whatever its size and scale: kept inside the available
// SPDX-License-Identifier: GPL-3.0-or-later
// area, smaller and scrolled only when it must be, every control reachable and a puzzle playable.
// CTest runs this on several offscreen screens, one at the classroom board's scale of 2.
#include "driver.h"
#include "forms.h"
#include "keyboard.h"
#include "puzzlewindows.h"
#include "solutions.h"
#include "testmain.h"
#include "unit2.h"
#include "unit3.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace velmiry;
using namespace velmiry::test;

namespace {

QWidget *window(const QString &name)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == name)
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

// Wholly in view when it fits into the visible part of its window, else at least half of what fits.
bool inView(QWidget *control)
{
    QScrollArea *area = areaOf(control);
    const QRect view = area->viewport()->rect();
    const QRect place(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
    if (place.width() <= view.width() && place.height() <= view.height())
        return view.contains(place);
    const QRect seen = view.intersected(place);
    return seen.width() * 2 >= std::min(place.width(), view.width())
        && seen.height() * 2 >= std::min(place.height(), view.height());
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
    QTest::newRow("task menu") << "Form3" << QRect(409, 168, 440, 348);
    QTest::newRow("about") << "Form2" << QRect(437, 186, 386, 346);
    QTest::newRow("tourists") << "Form1" << QRect(330, 123, 665, 529);
    QTest::newRow("wolf, goat, cabbage") << "Form4" << QRect(298, 127, 655, 549);
    QTest::newRow("merchants") << "Form5" << QRect(226, 97, 745, 594);
    QTest::newRow("ferry") << "Form6" << QRect(284, 72, 744, 588);
    QTest::newRow("wolves and dog") << "Form7" << QRect(283, 71, 736, 575);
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
        // Smaller only where the screen is too small, and then scrolled.
        const QSize room = available.marginsRemoved(frame).size();
        QVERIFY(w->width() == given.width() || w->width() >= std::min(given.width(), room.width()) - 1);
        QCOMPARE(w->height() < given.height(), given.height() > room.height());
        QCOMPARE(scrolls, w->width() < given.width() || w->height() < given.height());
    }
    w->hide();
}

void TestScreenFit::everyControlReachable_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("task menu") << "Form3";
    QTest::newRow("tourists") << "Form1";
    QTest::newRow("merchants") << "Form5";
    QTest::newRow("ferry") << "Form6";
}

void TestScreenFit::everyControlReachable()
{
    QFETCH(QString, form);
    QWidget *w = window(form);
    showAndWait(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    if (!keys::focused())
        keys::press(Qt::Key_Tab);
    QVERIFY(keys::focused());

    const QList<QWidget *> round = keys::tabRound();
    QVERIFY(round.size() >= 5);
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
    QString failure;
    const bool played = keys::play(w, solutions::kMerchantsInNine, &failure);
    disconnect(watch);
    QVERIFY2(played, qPrintable(failure));
    QCOMPARE(statusText(w), QStringLiteral("Молодец! Ты выполнил задание!"));
    QCOMPARE(outOfView, QStringList());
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

VELMIRY_TEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
