// The common crossing window: builds the controls from a layout and runs a crossing step.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossingwindow.h"

#include "checkgroup.h"
#include "keys.h"
#include "look.h"
#include "picture.h"
#include "pictureaccess.h"
#include "protocolgrid.h"
#include "radiogroup.h"
#include "screenfit.h"
#include "statementbox.h"

#include <QAccessible>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace velmiry {

namespace {

Picture *addPicture(QWidget *client, int number, const Place &place)
{
    auto *picture = new Picture(QStringLiteral(":/pictures/%1.svg").arg(place.picture), client);
    picture->setObjectName(QStringLiteral("Image%1").arg(number));
    picture->setGeometry(place.leftX, place.top, place.width, place.height);
    picture->setAccessibleName(place.name.toString());
    return picture;
}

// Says on which bank a picture stands; a picture that stays where it was is not announced again.
void describeBank(QWidget *picture, Bank bank)
{
    const QString where = bank == Bank::Left ? QStringLiteral("на левом берегу") : QStringLiteral("на правом берегу");
    if (picture->accessibleDescription() != where)
        picture->setAccessibleDescription(where);
}

} // namespace

CrossingWindow::CrossingWindow(const Puzzle &puzzle, const WindowLayout &layout, const QString &statement)
    : m_puzzle(puzzle)
{
    setWindowTitle(layout.caption.toString());
    setGeometry(layout.geometry);
    setInfoBackground(this);
    keepOnScreen(this);
    installPictureAccessibility();
    QWidget *client = fixedLayoutClient(this, layout.geometry.size());

    Image1 = new Picture(QStringLiteral(":/pictures/river.svg"), client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(layout.river);
    Image1->setAccessibleName(QStringLiteral("Река"));
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        m_figures.push_back(addPicture(client, int(f) + 2, puzzle.figures[f].place));
    m_boat = addPicture(client, layout.boatImage, puzzle.boat);
    describeBanks();
    // The river lies under everything, the boat under the figures.
    m_boat->lower();
    Image1->lower();

    Memo1 = new StatementBox(statement, client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(layout.memo);

    StringGrid1 = new ProtocolGrid(layout.boatColumn, layout.columnWidths, client);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(QRect(layout.grid, QSize(395, 248)));

    Label1 = new QLabel(client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(layout.status);
    Label1->setFont(arial16(layout.statusBold));
    Label1->setWordWrap(layout.statusBold);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    CheckGroup1 = new CheckGroup(layout.passengersCaption.toString(), puzzle.items, client);
    CheckGroup1->setObjectName(QStringLiteral("CheckGroup1"));
    CheckGroup1->setGeometry(layout.passengers);
    CheckGroup1->setAccessibleName(QStringLiteral("Пассажиры: %1").arg(layout.passengersCaption));
    connect(CheckGroup1, &CheckGroup::itemClicked, this, &CrossingWindow::CheckGroup1ItemClick);

    static constexpr QStringView kDirections[] = {u"Направо", u"Налево"};
    RadioGroup1 = new RadioGroup(QStringLiteral("Направление"), kDirections, client);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(QRect(layout.directions, QSize(118, 105)));

    Button1 = new QPushButton(QStringLiteral("Перевезти"), client);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(QRect(layout.go, QSize(75, 25)));
    // No default button: it would look focused while it is not, and take Enter from other controls.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &CrossingWindow::Button1Click);

    Button3 = new QPushButton(QStringLiteral("Заново"), client);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(QRect(layout.again, QSize(75, 25)));
    Button3->setAutoDefault(false);
    connect(Button3, &QPushButton::clicked, this, &CrossingWindow::Button3Click);

    auto *openMap = new QAction(QStringLiteral("Карта задачи…"), this);
    openMap->setShortcut(Qt::Key_F3);
    openMap->setShortcutVisibleInContextMenu(true);
    connect(openMap, &QAction::triggered, this, &CrossingWindow::mapRequested);
    addAction(openMap);
    StringGrid1->addAction(openMap);
    m_plan = {banks(m_puzzle, scene())};

    setTabOrder(StringGrid1, Button1);
    setTabOrder(Button1, Button3);
    setTabOrder(Button3, CheckGroup1);
    setTabOrder(CheckGroup1, RadioGroup1);
    setTabOrder(RadioGroup1, Memo1);
}

void CrossingWindow::showEvent(QShowEvent *event)
{
    // Opening from the task menu, not coming back from another program or from the taskbar.
    if (!event->spontaneous()) {
        FormActivate();
        describeBanks();
        StringGrid1->setFocus(Qt::TabFocusReason);
    }
    QDialog::showEvent(event);
}

void CrossingWindow::keyPressEvent(QKeyEvent *event)
{
    if (!enterPressesFocusedButton(this, event))
        QDialog::keyPressEvent(event);
}

void CrossingWindow::FormActivate()
{
    I = 1;
    m_memory.clear();
    m_plan = {banks(m_puzzle, scene())};
    emit planChanged();
}

void CrossingWindow::CheckGroup1ItemClick(int Index)
{
    CheckGroup1->untick(selectionUnticks(m_puzzle, m_memory, Index));
}

void CrossingWindow::Button1Click()
{
    const StepResult step = crossingStep(
        m_puzzle, scene(), CheckGroup1->ticked(), static_cast<Direction>(RadioGroup1->itemIndex()));
    switch (step.outcome) {
    case Outcome::NoDirection:
        setStatusColour(kRed);
        setStatusText(QStringLiteral("Выберите направление"));
        break;
    case Outcome::NoPassenger:
        setStatusText(QStringLiteral("Выберите пассажира в лодке"));
        break;
    case Outcome::Refused:
        setStatusText(QStringLiteral("Нельзя выполнить команду"));
        setStatusColour(kRed);
        break;
    case Outcome::Moved:
        setScene(step.scene);
        setStatusText(QString());
        LEV();
        PR();
        StringGrid1->setCell(I, 2, step.boatLabel);
        StringGrid1->setCell(I, 3, step.arrow);
        ++I;
        m_plan.push_back(banks(m_puzzle, step.scene));
        break;
    }
    if (step.testsRun) {
        if (step.solved)
            succeed();
        if (!step.failure.isEmpty())
            fail(step.failure);
    }
    CheckGroup1->untick(CheckGroup1->ticked());
    RadioGroup1->setItemIndex(-1);
    if (step.outcome == Outcome::Moved)
        emit planChanged();
}

void CrossingWindow::Button3Click()
{
    StringGrid1->clearSteps();
    I = 1;
    setScene(startScene(m_puzzle));
    setStatusText(QString());
    setGroupsEnabled(true);
    m_memory.clear();
    m_plan = {banks(m_puzzle, scene())};
    emit planChanged();
}

Scene CrossingWindow::scene() const
{
    Scene now;
    for (const Picture *figure : m_figures)
        now.figureX.push_back(figure->x());
    now.boatX = m_boat->x();
    return now;
}

void CrossingWindow::setScene(const Scene &scene)
{
    for (std::size_t f = 0; f < m_figures.size(); ++f)
        m_figures[f]->move(scene.figureX[f], m_figures[f]->y());
    m_boat->move(scene.boatX, m_boat->y());
    describeBanks();
}

void CrossingWindow::describeBanks()
{
    const Banks where = banks(m_puzzle, scene());
    for (std::size_t f = 0; f < m_figures.size(); ++f)
        describeBank(m_figures[f], where.left.has(int(f)) ? Bank::Left : Bank::Right);
    describeBank(m_boat, where.boat);
}

void CrossingWindow::setStatusText(const QString &text)
{
    const bool unchanged = Label1->text() == text;
    Label1->setText(text);
    // The label announces a new text itself; the same verdict given again is news to the pupil too.
    if (unchanged) {
        QAccessibleEvent again(Label1, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&again);
    }
}

void CrossingWindow::LEV()
{
    StringGrid1->setCell(I, 1, listing(m_puzzle, scene(), Bank::Left));
}

void CrossingWindow::PR()
{
    StringGrid1->setCell(I, 4, listing(m_puzzle, scene(), Bank::Right));
}

void CrossingWindow::succeed()
{
    setStatusColour(kGreen);
    setStatusText(QStringLiteral("Молодец! Ты выполнил задание!"));
    emit solved();
    setGroupsEnabled(false);
}

void CrossingWindow::fail(const QString &message)
{
    setStatusText(message);
    setGroupsEnabled(false);
    setStatusColour(kRed);
}

void CrossingWindow::setStatusColour(const QColor &colour)
{
    setColour(Label1, QPalette::WindowText, colour);
}

void CrossingWindow::setGroupsEnabled(bool enabled)
{
    CheckGroup1->setEnabled(enabled);
    RadioGroup1->setEnabled(enabled);
}

} // namespace velmiry
