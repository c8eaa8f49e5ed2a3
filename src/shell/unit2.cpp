// About window layout; the author block comes from the build settings.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit2.h"

#include "look.h"
#include "picture.h"
#include "programinfo.h"
#include "screenfit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTextEdit>

namespace velmiry {

namespace {

// Qt knows no desktop colour; this is the classic blue desktop of school computers.
const QColor kDesktop(0x3a, 0x6e, 0xa5);

const char kPurpose[] = "Программа предназначена для уроков\n"
                        "информатики в 5 классе по теме\n"
                        "«Составление плана действий».\n"
                        "Она написана в помощь учебнику\n"
                        "информатики для 5 класса, но годится\n"
                        "и для изучения этой темы\n"
                        "по любому учебнику.";

} // namespace

TForm2::TForm2()
{
    setObjectName(QStringLiteral("Form2"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("О программе"));
    setGeometry(437, 186, 386, 346);
    setFixedSize(386, 346);
    setInfoBackground(this);
    keepOnScreen(this);
    QWidget *client = fixedLayoutClient(this, size());

    Label1 = new QLabel(QStringLiteral("Вельмиры"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(arial16(true));
    setColour(Label1, QPalette::WindowText, kDesktop);
    Label1->move(64, 16);

    // The major version: every 1.x release is "версия 1" to the pupils.
    Label2 = new QLabel(QStringLiteral("версия %1").arg(QStringLiteral(VELMIRY_VERSION_MAJOR)), client);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(arial16(true, true));
    setColour(Label2, QPalette::WindowText, kDesktop);
    Label2->move(152, 48);
    // A screen reader reads a window's longer labels when it opens: the title with its version is one.
    Label1->setAccessibleName(QStringLiteral("%1, %2").arg(Label1->text(), Label2->text()));

    Image1 = new Picture(QStringLiteral(":/pictures/rubber_boat.svg"), client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 74, 80, 64);
    Image1->setAccessibleName(QStringLiteral("Лодка"));

    // An address the build does not set leaves its line empty.
    QStringList author {QStringLiteral("Автор")};
    for (const char *line : {VELMIRY_AUTHOR_NAME, VELMIRY_AUTHOR_EMAIL, VELMIRY_AUTHOR_WEB})
        if (*line)
            author << QString::fromUtf8(line);
    Label3 = new QLabel(author.join(u'\n'), client);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(98, 74, 262, 104);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label3->setWordWrap(true);
    Label3->setFont(arial16(true));
    setColour(Label3, QPalette::WindowText, kGreen);

    Memo1 = new QTextEdit(client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAcceptRichText(false);
    Memo1->setFont(arial16(false));
    setColour(Memo1, QPalette::Text, kBlue);
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WordWrap);
    Memo1->document()->setDefaultTextOption(centred);
    Memo1->document()->setDocumentMargin(1);
    Memo1->setPlainText(QString::fromUtf8(kPurpose));
    Memo1->installEventFilter(this);
    Memo1->setAccessibleName(QStringLiteral("Назначение программы"));
    Memo1->setGeometry(32, 192, 318, 136);
}

// The title and the version take the size of their text when the window is first shown: measuring
// them needs their fonts, which the task menu at start-up does not.
void TForm2::showEvent(QShowEvent *event)
{
    Label1->adjustSize();
    Label2->adjustSize();
    QDialog::showEvent(event);
}

// The text is editable, yet Tab and Shift+Tab move the focus on as in every other window and never
// type a tab, also when the text is the window's only control.
bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrlOrAlt = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (!ctrlOrAlt && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmiry
