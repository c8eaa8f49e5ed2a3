// The common crossing window: builds the controls from a layout and runs a crossing step.
#include "crossingwindow.h"

#include "checkgroup.h"
#include "look.h"
#include "picture.h"
#include "protocolgrid.h"
#include "radiogroup.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextDocument>

namespace velmiry {

namespace {

Picture *addPicture(QWidget *window, int number, const Place &place)
{
    auto *picture = new Picture(QStringLiteral(":/pictures/%1.svg").arg(place.picture), window);
    picture->setObjectName(QStringLiteral("Image%1").arg(number));
    picture->setGeometry(place.leftX, place.top, place.width, place.height);
    return picture;
}

} // namespace

CrossingWindow::CrossingWindow(const Puzzle &puzzle, const WindowLayout &layout, const QString &statement)
    : m_puzzle(puzzle), m_statement(statement)
{
    setWindowTitle(layout.caption.toString());
    setGeometry(layout.geometry);
    setInfoBackground(this);

    Image1 = new Picture(QStringLiteral(":/pictures/river.svg"), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(layout.river);
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        m_figures.push_back(addPicture(this, int(f) + 2, puzzle.figures[f].place));
    m_boat = addPicture(this, layout.boatImage, puzzle.boat);
    // The river lies under everything, the boat under the figures.
    m_boat->lower();
    Image1->lower();

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFont(arial16());
    Memo1->document()->setDocumentMargin(2);
    Memo1->setGeometry(layout.memo);

    StringGrid1 = new ProtocolGrid(layout.boatColumn, layout.columnWidths, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(QRect(layout.grid, QSize(395, 248)));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(layout.status);
    Label1->setFont(arial16(layout.statusBold));
    Label1->setWordWrap(layout.statusBold);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    CheckGroup1 = new CheckGroup(layout.passengersCaption.toString(), puzzle.items, this);
    CheckGroup1->setObjectName(QStringLiteral("CheckGroup1"));
    CheckGroup1->setGeometry(layout.passengers);
    connect(CheckGroup1, &CheckGroup::itemClicked, this, &CrossingWindow::CheckGroup1ItemClick);

    static constexpr QStringView kDirections[] = {u"Направо", u"Налево"};
    RadioGroup1 = new RadioGroup(QStringLiteral("Направление"), kDirections, this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(QRect(layout.directions, QSize(118, 105)));

    Button1 = new QPushButton(QStringLiteral("Перевезти"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(QRect(layout.go, QSize(75, 25)));
    connect(Button1, &QPushButton::clicked, this, &CrossingWindow::Button1Click);

    Button3 = new QPushButton(QStringLiteral("Заново"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(QRect(layout.again, QSize(75, 25)));
    connect(Button3, &QPushButton::clicked, this, &CrossingWindow::Button3Click);

    setTabOrder(StringGrid1, Button1);
    setTabOrder(Button1, Button3);
    setTabOrder(Button3, CheckGroup1);
    setTabOrder(CheckGroup1, RadioGroup1);
    setTabOrder(RadioGroup1, Memo1);
}

void CrossingWindow::showEvent(QShowEvent *event)
{
    // Laying out the statement costs the start-up more than any other control of a hidden window.
    if (Memo1->document()->isEmpty())
        Memo1->setPlainText(m_statement);
    // Opening from the task menu, not coming back from another program or from the taskbar.
    if (!event->spontaneous())
        FormActivate();
    QDialog::showEvent(event);
}

void CrossingWindow::FormActivate()
{
    I = 1;
    m_memory.clear();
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
        Label1->setText(QStringLiteral("Выберите направление"));
        break;
    case Outcome::NoPassenger:
        Label1->setText(QStringLiteral("Выберите пассажира в лодке"));
        break;
    case Outcome::Refused:
        Label1->setText(QStringLiteral("Нельзя выполнить команду"));
        setStatusColour(kRed);
        break;
    case Outcome::Moved:
        setScene(step.scene);
        Label1->clear();
        LEV();
        PR();
        StringGrid1->setCell(I, 2, step.boatLabel);
        StringGrid1->setCell(I, 3, step.arrow);
        ++I;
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
}

void CrossingWindow::Button3Click()
{
    StringGrid1->clearSteps();
    I = 1;
    setScene(startScene(m_puzzle));
    Label1->clear();
    setGroupsEnabled(true);
    m_memory.clear();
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
    Label1->setText(QStringLiteral("Молодец! Ты выполнил задание!"));
    emit solved();
    setGroupsEnabled(false);
}

void CrossingWindow::fail(const QString &message)
{
    Label1->setText(message);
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
