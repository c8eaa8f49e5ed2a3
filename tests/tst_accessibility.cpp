// What a screen reader is told: named and described pictures, named controls, the protocol as a
// table with headers, and an announcement for every status text.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver.h"
#include "forms.h"
#include "solutions.h"
#include "testmain.h"
#include "unit3.h"
#include "windows.h"

#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>

using namespace velmiry;
using namespace velmiry::test;

namespace {

struct Announcement
{
    QObject *object;
    QAccessible::Event type;
    QString name;
};

QList<Announcement> g_sent;

void record(QAccessibleEvent *event)
{
    QAccessibleInterface *sender = event->accessibleInterface();
    g_sent.append({event->object(), event->type(), sender ? sender->text(QAccessible::Name) : QString()});
}

QAccessibleInterface *accessible(QWidget *window, const QString &name)
{
    // The protocol and the statement are heard as the widgets they show in.
    QWidget *control = window->findChild<QWidget *>(name);
    if (name == QLatin1String("StringGrid1"))
        control = protocolTable(window);
    else if (name == QLatin1String("Memo1"))
        control = statementBox(window);
    return QAccessible::queryAccessibleInterface(control);
}

QString nameOf(QWidget *window, const QString &name)
{
    return accessible(window, name)->text(QAccessible::Name);
}

QString descriptionOf(QWidget *window, const QString &name)
{
    return accessible(window, name)->text(QAccessible::Description);
}

const QString kLeft = QStringLiteral("на левом берегу");
const QString kRight = QStringLiteral("на правом берегу");

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void picturesAreNamedGraphicsDescribedByTheirBank_data();
    void picturesAreNamedGraphicsDescribedByTheirBank();
    void everyStatusTextIsAnnounced_data();
    void everyStatusTextIsAnnounced();
    void controlsHaveNames();
    void protocolIsATableWithHeaders();
    void solvedMarkIsHeardWithItsButton();
};

void TestAccessibility::initTestCase()
{
    // The offscreen platform has no bridge to assistive technology; switched on, its accessibility
    // hands every event to the recorder.
    QAccessible::installUpdateHandler(record);
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
}

void TestAccessibility::picturesAreNamedGraphicsDescribedByTheirBank_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("names"); // Image2 onwards, then the boat
    QTest::addColumn<QString>("boat");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("crossed"); // pictures on the right bank after the step

    QTest::newRow("tourists") << "Form1" << QStringList {"Отец", "Мать", "Брат 1", "Брат 2", "Лодка"} << "Image6"
                              << "Брат 1 + Брат 2 ->" << QStringList {"Image4", "Image5", "Image6"};
    QTest::newRow("wolf, goat, cabbage")
        << "Form4" << QStringList {"Волк", "Капуста", "Коза", "Лодка с человеком"} << "Image6" << "коза ->"
        << QStringList {"Image4", "Image6"};
    QTest::newRow("merchants") << "Form5"
                               << QStringList {"Купец 1", "Купец 2", "Купец 3", "Разбойник 1", "Разбойник 2",
                                      "Разбойник 3", "Лодка"}
                               << "Image8"
                               << "купец 2 + разбойник 1 ->" << QStringList {"Image3", "Image5", "Image8"};
    QTest::newRow("ferry") << "Form6"
                           << QStringList {"Лиса", "Петух 1", "Петух 2", "Зёрнышко 1", "Зёрнышко 2", "Паром"}
                           << "Image8"
                           << "петух 1 + петух 2 ->" << QStringList {"Image3", "Image4", "Image8"};
    QTest::newRow("wolves and dog")
        << "Form7" << QStringList {"Волк 1", "Волк 2", "Коза", "Собака", "Капуста", "Лодка с человеком"}
        << "Image8"
        << "коза + собака ->" << QStringList {"Image4", "Image5", "Image8"};
}

void TestAccessibility::picturesAreNamedGraphicsDescribedByTheirBank()
{
    QFETCH(QString, form);
    QFETCH(QStringList, names);
    QFETCH(QString, boat);
    QFETCH(QString, step);
    QFETCH(QStringList, crossed);
    auto window = openWindow(form);
    QStringList pictures;
    for (int f = 0; f < names.size() - 1; ++f)
        pictures << QStringLiteral("Image%1").arg(f + 2);
    pictures << boat;

    QCOMPARE(accessible(window.get(), "Image1")->role(), QAccessible::Graphic);
    QCOMPARE(nameOf(window.get(), "Image1"), QStringLiteral("Река"));
    for (int p = 0; p < pictures.size(); ++p) {
        QCOMPARE(accessible(window.get(), pictures[p])->role(), QAccessible::Graphic);
        QCOMPARE(nameOf(window.get(), pictures[p]), names[p]);
        QCOMPARE(descriptionOf(window.get(), pictures[p]), kLeft);
    }

    g_sent.clear();
    play(window.get(), step);
    for (const QString &picture : pictures)
        QCOMPARE(descriptionOf(window.get(), picture), crossed.contains(picture) ? kRight : kLeft);
    for (const QString &picture : crossed) {
        QObject *object = window->findChild<QWidget *>(picture);
        QVERIFY(std::any_of(g_sent.begin(), g_sent.end(), [object](const Announcement &sent) {
            return sent.object == object && sent.type == QAccessible::DescriptionChanged;
        }));
    }

    // A window opened again tells the same; restart brings everybody back to the left bank.
    window->close();
    window->show();
    for (const QString &picture : pictures)
        QCOMPARE(descriptionOf(window.get(), picture), crossed.contains(picture) ? kRight : kLeft);
    pressAgain(window.get());
    for (const QString &picture : pictures)
        QCOMPARE(descriptionOf(window.get(), picture), kLeft);
}

void TestAccessibility::everyStatusTextIsAnnounced_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("before"); // played first unless empty
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("announced");

    const QString noDirection = QStringLiteral("Выберите направление");
    const QString success = QStringLiteral("Молодец! Ты выполнил задание!");
    QString wolfGoatCabbageButLast = solutions::kWolfGoatCabbage;
    wolfGoatCabbageButLast.truncate(wolfGoatCabbageButLast.lastIndexOf(u';'));

    QTest::newRow("no direction") << "Form4" << "" << "" << QStringList {noDirection};
    QTest::newRow("the same prompt again") << "Form4" << "волк" << "" << QStringList {noDirection};
    QTest::newRow("no passenger") << "Form1" << "" << "->" << QStringList {"Выберите пассажира в лодке"};
    QTest::newRow("refused") << "Form5" << "" << "купец 1 <-" << QStringList {"Нельзя выполнить команду"};
    QTest::newRow("accepted step empties the label") << "Form4" << "волк <-" << "коза ->" << QStringList {""};
    QTest::newRow("failure after the step") << "Form4" << "" << "волк ->"
                                            << QStringList {"", "Коза съела капусту! Начните заново"};
    QTest::newRow("success after the step") << "Form4" << wolfGoatCabbageButLast << "коза ->"
                                            << QStringList {"", success};
    QTest::newRow("solved, then the verdict again over the prompt")
        << "Form1" << solutions::kTourists << "" << QStringList {noDirection, success};
    QTest::newRow("restart empties the label") << "Form6" << "лиса <-" << "заново" << QStringList {""};
}

void TestAccessibility::everyStatusTextIsAnnounced()
{
    QFETCH(QString, form);
    QFETCH(QString, before);
    QFETCH(QString, action);
    QFETCH(QStringList, announced);
    auto window = openWindow(form);
    if (!before.isEmpty())
        play(window.get(), before);

    g_sent.clear();
    play(window.get(), action);
    QStringList heard;
    for (const Announcement &sent : std::as_const(g_sent))
        if (sent.object == statusLabel(window.get()) && sent.type == QAccessible::NameChanged)
            heard << sent.name;
    QCOMPARE(heard, announced);
}

void TestAccessibility::controlsHaveNames()
{
    auto window = openWindow(QStringLiteral("Form6"));
    const struct
    {
        const char *control;
        QAccessible::Role role;
        const char *name;
    } expected[] = {
        {"CheckGroup1", QAccessible::Grouping, "Пассажиры: На пароме"},
        {"RadioGroup1", QAccessible::Grouping, "Направление"},
        {"Button1", QAccessible::Button, "Перевезти"},
        {"Button3", QAccessible::Button, "Заново"},
        {"Memo1", QAccessible::EditableText, "Условие задачи"},
        {"StringGrid1", QAccessible::Table, "Протокол"},
    };
    for (const auto &control : expected) {
        QAccessibleInterface *item = accessible(window.get(), QString::fromLatin1(control.control));
        QCOMPARE(item->role(), control.role);
        QCOMPARE(item->text(QAccessible::Name), QString::fromUtf8(control.name));
    }
}

void TestAccessibility::protocolIsATableWithHeaders()
{
    auto window = openWindow(QStringLiteral("Form6"));
    play(window.get(), QStringLiteral("петух 1 + петух 2 ->"));
    QAccessibleTableInterface *table = accessible(window.get(), "StringGrid1")->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->columnCount(), 5);
    QCOMPARE(table->rowCount(), 25);
    const QStringList headers {"Шаг", "Левый берег", "На пароме", "Направление", "Правый берег"};
    for (int column = 0; column < 5; ++column)
        QCOMPARE(table->columnDescription(column), headers[column]);
    QCOMPARE(table->rowDescription(1), QStringLiteral("1"));

    const QStringList rowOne {"1", "Л З1 З2 ", "П1 П2", "->", "П1 П2 "};
    for (int column = 0; column < 5; ++column) {
        QAccessibleInterface *cell = table->cellAt(1, column);
        QCOMPARE(cell->text(QAccessible::Name), rowOne[column]);
        const QList<QAccessibleInterface *> header = cell->tableCellInterface()->columnHeaderCells();
        QCOMPARE(header.size(), 1);
        QCOMPARE(header.first()->text(QAccessible::Name), headers[column]);
    }
}

void TestAccessibility::solvedMarkIsHeardWithItsButton()
{
    const Forms forms;
    QCOMPARE(QAccessible::queryAccessibleInterface(Form3->Button3)->text(QAccessible::Description), QString());
    play(Form5, solutions::kMerchantsInNine);
    QCOMPARE(QAccessible::queryAccessibleInterface(Form3->Button3)->text(QAccessible::Description),
        QStringLiteral("Задача решена"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Form3->Button1)->text(QAccessible::Description), QString());
}

VELMIRY_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
