// Task menu window: layout, modal opening of the puzzles and About, ending the program on close.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit3.h"

#include "forms.h"
#include "keys.h"
#include "look.h"
#include "puzzlewindows.h"
#include "screenfit.h"
#include "unit2.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace velmiry {

namespace {

// Closing a puzzle window only hides it; the window keeps its game for the next opening.
void openModally(QDialog *window)
{
    if (window)
        window->exec();
}

} // namespace

TForm3::TForm3()
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Вельмиры"));
    setGeometry(409, 168, 440, 348);
    setFont(arial16());

    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    MenuItem1 = menuBar()->addAction(QStringLiteral("О программе"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    MenuItem1->setShortcut(Qt::Key_F1);
    connect(MenuItem1, &QAction::triggered, this, &TForm3::MenuItem1Click);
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

    struct Row
    {
        QPushButton *&button;
        const char *name;
        const char *caption;
        int top;
        void (TForm3::*click)();
        QLabel *&mark;
        const char *markName;
        int markTop;
    };
    const Row rows[] = {
        {Button2, "Button2", "Волк, коза, капуста", 40, &TForm3::Button2Click, Label2, "Label2", 48},
        {Button1, "Button1", "Туристы", 88, &TForm3::Button1Click, Label3, "Label3", 96},
        {Button4, "Button4", "Лиса, 2 петуха и 2 зернышка", 136, &TForm3::Button4Click, Label5, "Label5",
            136},
        {Button3, "Button3", "Купцы и разбойники", 184, &TForm3::Button3Click, Label4, "Label4", 192},
        {Button5, "Button5", "Коза, капуста, волки и собака", 232, &TForm3::Button5Click, Label6, "Label6",
            240},
    };
    for (const Row &row : rows) {
        row.button = new QPushButton(QString::fromUtf8(row.caption), client);
        row.button->setObjectName(QString::fromLatin1(row.name));
        row.button->setGeometry(16, row.top, 224, 32);
        connect(row.button, &QPushButton::clicked, this, row.click);

        row.mark = new QLabel(client);
        row.mark->setObjectName(QString::fromLatin1(row.markName));
        row.mark->setGeometry(251, row.markTop, 1, 1);
        row.mark->setFont(arial16(true));
        setColour(row.mark, QPalette::WindowText, kGreen);
        // Screen readers hear the mark with its button.
        row.mark->setBuddy(row.button);
    }
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, Button5);
}

void TForm3::Button1Click()
{
    openModally(Form1);
}

void TForm3::Button2Click()
{
    openModally(Form4);
}

void TForm3::Button3Click()
{
    openModally(Form5);
}

void TForm3::Button4Click()
{
    openModally(Form6);
}

void TForm3::Button5Click()
{
    openModally(Form7);
}

void TForm3::MenuItem1Click()
{
    openModally(Form2);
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
