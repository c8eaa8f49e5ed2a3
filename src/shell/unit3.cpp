// Task menu window: layout, modal opening of the puzzles and About, ending the program on close.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit3.h"

#include "catalogue.h"
#include "crossingwindow.h"
#include "forms.h"
#include "keys.h"
#include "library.h"
#include "look.h"
#include "screenfit.h"
#include "unit2.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace velmiry {

namespace {

// Closing a puzzle window only hides it; the window keeps its game for the next opening.
void openModally(QDialog *window)
{
    if (window)
        window->exec();
}

// Marks the widget that holds the five buttons.
constexpr char kTaskArea[] = "velmiryTaskArea";

// The buttons' area is heard as a group named by the title above it: a screen reader says
// "Выберите задачу" each time the menu opens and the focus comes into it, and not again between
// its buttons.
QAccessibleInterface *taskAreaInterface(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->property(kTaskArea).toBool())
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    return nullptr;
}

} // namespace

TForm3::TForm3()
{
    QAccessible::installFactory(taskAreaInterface);
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Вельмиры"));
    setGeometry(409, 168, 440, 348);
    setFont(arial16());

    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    MenuItem1 = menuBar()->addAction(QStringLiteral("О программе"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    MenuItem1->setShortcut(Qt::Key_F1);
    connect(MenuItem1, &QAction::triggered, this, &TForm3::MenuItem1Click);
    MenuItem2 = menuBar()->addAction(QStringLiteral("Сборник задач"));
    MenuItem2->setObjectName(QStringLiteral("MenuItem2"));
    connect(MenuItem2, &QAction::triggered, this, &TForm3::MenuItem2Click);
    menuBar()->installEventFilter(this);

    setInfoBackground(this);
    keepOnScreen(this);
    auto *area = new FixedLayoutArea(size() - QSize(0, menuBar()->sizeHint().height()), this);
    setCentralWidget(area);
    QWidget *client = area->content();

    Label1 = new QLabel(QStringLiteral("Выберите задачу"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 416, 18);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(arial16(true));
    setColour(Label1, QPalette::WindowText, kBlue);
    client->setProperty(kTaskArea, true);
    client->setAccessibleName(Label1->text());

    // Made from top to bottom, so that assistive technology meets them in the order they are seen.
    // The members the buttons and marks are known by, by their numbers.
    static constexpr QPushButton *TForm3::*kButtons[] = {nullptr, &TForm3::Button1, &TForm3::Button2,
        &TForm3::Button3, &TForm3::Button4, &TForm3::Button5};
    static constexpr QLabel *TForm3::*kMarks[]
        = {nullptr, nullptr, &TForm3::Label2, &TForm3::Label3, &TForm3::Label4, &TForm3::Label5, &TForm3::Label6};
    std::vector<PuzzleWindowEntry *> rows;
    for (PuzzleWindowEntry &entry : puzzleWindows())
        rows.push_back(&entry);
    std::ranges::sort(rows, {}, &PuzzleWindowEntry::top);
    for (PuzzleWindowEntry *row : rows) {
        QPushButton *button = row->button = new QPushButton(row->caption, client);
        if (row->buttonNumber > 0 && row->buttonNumber < int(std::size(kButtons)))
            this->*kButtons[row->buttonNumber] = button;
        button->setObjectName(QStringLiteral("Button%1").arg(row->buttonNumber));
        button->setGeometry(16, row->top, 224, 32);
        // Each button's click handler: opens its puzzle's window modally.
        connect(button, &QPushButton::clicked, this, [row] { openModally(puzzleWindow(*row)); });

        QLabel *mark = row->mark = new QLabel(client);
        if (row->markNumber > 1 && row->markNumber < int(std::size(kMarks)))
            this->*kMarks[row->markNumber] = mark;
        mark->setObjectName(QStringLiteral("Label%1").arg(row->markNumber));
        mark->setGeometry(251, row->markTop, 1, 1);
        mark->setFont(arial16(true));
        setColour(mark, QPalette::WindowText, kGreen);
        // Screen readers hear the mark with its button.
        mark->setBuddy(button);
    }
    // The tab order follows the buttons' numbers, not their places.
    const auto entries = puzzleWindows();
    for (std::size_t e = 1; e < entries.size(); ++e)
        setTabOrder(entries[e - 1].button, entries[e].button);
}

void TForm3::MenuItem1Click()
{
    openModally(Form2);
}

void TForm3::MenuItem2Click()
{
    openModally(libraryWindow());
}

void TForm3::markSolved(QLabel *mark)
{
    mark->setText(QStringLiteral("Задача решена"));
    mark->adjustSize();
    mark->buddy()->setAccessibleDescription(mark->text());
}

void TForm3::keyPressEvent(QKeyEvent *event)
{
    if (enterPressesFocusedButton(this, event))
        return;
    // F10 reaches the menu bar as Alt does: its item lit, Enter or Space to open it, Escape to leave.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        m_focusBeforeMenu = focusWidget();
        menuBar()->setFocus(Qt::MenuBarFocusReason);
        menuBar()->setActiveAction(MenuItem1);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool TForm3::eventFilter(QObject *watched, QEvent *event)
{
    // Escape gives the focus back to the control that had it before F10, as Alt's way does by itself.
    if (watched == menuBar() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && m_focusBeforeMenu
        && menuBar()->hasFocus()) {
        m_focusBeforeMenu->setFocus(Qt::MenuBarFocusReason);
        m_focusBeforeMenu = nullptr;
        menuBar()->setActiveAction(nullptr);
        return true;
    }
    // Left some other way (Enter, a click), the menu bar forgets it.
    if (watched == menuBar() && event->type() == QEvent::FocusOut)
        m_focusBeforeMenu = nullptr;
    return QMainWindow::eventFilter(watched, event);
}

void TForm3::closeEvent(QCloseEvent *event)
{
    QApplication::quit();
    QMainWindow::closeEvent(event);
}

} // namespace velmiry
