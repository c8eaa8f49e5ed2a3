// The task menu: five puzzle buttons with their solved marks, and the About item.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QPushButton;

namespace velmiry {

class TForm3 : public QMainWindow
{
    Q_OBJECT
public:
    TForm3();

    void MenuItem1Click();
    // «Сборник задач»: the list of the teacher's puzzle files, read as it opens.
    void MenuItem2Click();
    // Writes "Задача решена" into a puzzle's mark; nothing ever empties a mark.
    void markSolved(QLabel *mark);

    QLabel *Label1; // the title
    // The puzzles' buttons and solved marks; which belongs to which puzzle is in catalogue.h.
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label6;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button4;
    QPushButton *Button5;
    QAction *MenuItem1;
    QAction *MenuItem2;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_focusBeforeMenu; // taken back when Escape leaves the menu bar
};

} // namespace velmiry
