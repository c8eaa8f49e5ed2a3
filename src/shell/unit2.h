// The About window: title, version, author and what the program is for.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QTextEdit;

namespace velmiry {

class Picture;

class TForm2 : public QDialog
{
    Q_OBJECT
public:
    TForm2();

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    Picture *Image1;
    QTextEdit *Memo1;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace velmiry
