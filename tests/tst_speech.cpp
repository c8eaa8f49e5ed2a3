// The spoken sentences without any window: steps, banks, the boat, restart and the protocol in words.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"
#include "speech.h"

#include <QTest>

using namespace velmiry;

// The data tables below have columns of these four types, and Qt Test stores and fetches a column
// by its metatype.
Q_DECLARE_METATYPE(const velmiry::Puzzle *)
Q_DECLARE_METATYPE(velmiry::Direction)
Q_DECLARE_METATYPE(velmiry::Bank)
Q_DECLARE_METATYPE(velmiry::Gender)

namespace {

// The figures of a puzzle by their full names, as the pictures are named.
Figures named(const Puzzle &puzzle, const QStringList &names)
{
    // Bit f stands for figure f of the puzzle, so the order of the names is lost: "Собака", "Коза"
    // gives the same set as "Коза", "Собака". A name the puzzle does not have sets no bit and
    // raises no error, so a misspelt one shows up only as a wrong sentence.
    unsigned bits = 0;
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        if (names.contains(puzzle.figures[f].name.toString()))
            bits |= 1u << f;
    return Figures::fromBits(bits);
}

// Everybody else is on the left bank; the boat lies at the bank named.
Banks banksWithRight(const Puzzle &puzzle, const QStringList &right, Bank boat)
{
    // One bit for each figure: the four tourists give (1 << 4) - 1 = 15, all four low bits.
    const Figures all = Figures::fromBits((1u << puzzle.figures.size()) - 1);
    const Figures onRight = named(puzzle, right);
    unsigned left = 0;
    // The left bank is worked out as everybody not on the right, so no figure can be on both banks
    // or on neither. With the mother on the right, the father and the two brothers remain here.
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        if (all.has(int(f)) && !onRight.has(int(f)))
            left |= 1u << f;
    return {Figures::fromBits(left), onRight, boat};
}

} // namespace

// Each test hands a puzzle and a made-up position straight to the speech functions and compares
// the whole sentence, so a changed comma or capital letter fails too. Most slots come in pairs,
// where the one ending in _data fills the table and the other runs once for each row. The class
// keeps no state between them, so their order does not matter.
class TestSpeech : public QObject
{
    Q_OBJECT

private slots:
    void stepSaysWhoCrossedWhereAndWhoStandsWhere_data();
    void stepSaysWhoCrossedWhereAndWhoStandsWhere();
    void positionAndRestartNameTheBoat_data();
    void positionAndRestartNameTheBoat();
    void protocolCellsInFullWords();
    void textsSpokenTogetherAreSentences_data();
    void textsSpokenTogetherAreSentences();
    void boxesAreHeardByTheirFiguresNames_data();
    void boxesAreHeardByTheirFiguresNames();
    void statusTextsAreHeardWithTheFiguresSpelling_data();
    void statusTextsAreHeardWithTheFiguresSpelling();
    void boxChangesAreHeard_data();
    void boxChangesAreHeard();
    void passengersAreWhereTheBoatsNameSays_data();
    void passengersAreWhereTheBoatsNameSays();
    void finishedGameSaysHowToPlayAgain_data();
    void finishedGameSaysHowToPlayAgain();
    void reopenedWindowSaysWhereTheGameStands();
};

// The rows go through what changes the sentence: the ending of the verb, one passenger, two or
// none, and an empty bank. A figure that moved is listed under "right" just when it went right,
// because that column gives the position after the step.
void TestSpeech::stepSaysWhoCrossedWhereAndWhoStandsWhere_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
    QTest::addColumn<QStringList>("moved");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QStringList>("right"); // on the right bank after the step
    QTest::addColumn<QString>("spoken");

    const Puzzle *wolfGoatCabbage = &puzzles::wolfGoatCabbage();
    const Puzzle *merchants = &puzzles::merchantsAndRobbers();
    const Puzzle *ferry = &puzzles::foxRoostersGrains();
    const Puzzle *tourists = &puzzles::tourists();
    const Puzzle *wolvesAndDog = &puzzles::goatCabbageWolvesDog();
    const auto R = Direction::Right;
    const auto L = Direction::Left;

    // The name has a capital letter at the start of the sentence and a small one in the lists, and
    // the verb takes the feminine ending -лась.
    QTest::newRow("one feminine figure")
        << wolfGoatCabbage << QStringList {"Коза"} << R << QStringList {"Коза"}
        << "Коза переправилась на правый берег. На левом берегу: волк, капуста. "
           "На правом берегу: коза.";
    QTest::newRow("one masculine figure, left")
        << wolfGoatCabbage << QStringList {"Волк"} << L << QStringList {"Коза"}
        << "Волк переправился на левый берег. На левом берегу: волк, капуста. На правом берегу: коза.";
    // With nobody moved the boat itself becomes the subject, and the verb agrees with it: "Лодка"
    // is feminine and takes "переправилась".
    QTest::newRow("the boat alone") << wolfGoatCabbage << QStringList {} << L << QStringList {"Коза"}
                                    << "Лодка с человеком переправилась на левый берег без пассажиров. "
                                       "На левом берегу: волк, капуста. На правом берегу: коза.";
    // An empty bank is spoken as "никого", so the listener does not hear a heading with nothing
    // after it.
    QTest::newRow("the last step leaves nobody")
        << wolfGoatCabbage << QStringList {"Коза"} << R << QStringList {"Волк", "Капуста", "Коза"}
        << "Коза переправилась на правый берег. На левом берегу: никого. На правом берегу: волк, капуста, "
           "коза.";
    // The same sentence with a masculine boat: "Паром" takes "переправился".
    QTest::newRow("the ferry alone")
        << ferry << QStringList {} << L << QStringList {"Петух 1", "Петух 2"}
        << "Паром переправился на левый берег без пассажиров. На левом берегу: лиса, "
           "зёрнышко 1, зёрнышко 2. На правом берегу: петух 1, петух 2.";
    // The third ending, -лось, for a neuter figure. The number stays part of the name, both at the
    // start and in the lists.
    QTest::newRow("one neuter figure")
        << ferry << QStringList {"Зёрнышко 1"} << R << QStringList {"Зёрнышко 1"}
        << "Зёрнышко 1 переправилось на правый берег. На левом берегу: лиса, петух 1, петух 2, зёрнышко 2. "
           "На правом берегу: зёрнышко 1.";
    // Two passengers are joined by "и" and take the plural verb. The robber is named first in the
    // data but the merchant is spoken first, because the order comes from the puzzle and not from
    // the caller.
    QTest::newRow("two figures")
        << merchants << QStringList {"Разбойник 1", "Купец 1"} << R << QStringList {"Купец 1", "Разбойник 1"}
        << "Купец 1 и разбойник 1 переправились на правый берег. На левом берегу: купец 2, "
           "купец 3, разбойник 2, разбойник 3. На правом берегу: купец 1, разбойник 1.";
    QTest::newRow("two in their boxes' order")
        << wolvesAndDog << QStringList {"Собака", "Коза"} << R << QStringList {"Коза", "Собака"}
        << "Коза и собака переправились на правый берег. На левом берегу: "
           "волк 1, волк 2, капуста. На правом берегу: коза, собака.";
    QTest::newRow("mother") << tourists << QStringList {"Мать"} << R << QStringList {"Мать"}
                            << "Мать переправилась на правый берег. На левом берегу: отец, брат 1, брат 2. "
                               "На правом берегу: мать.";
    // Going left with an empty right bank: the father is among those on the left again, as the
    // lists describe the banks after the crossing.
    QTest::newRow("father")
        << tourists << QStringList {"Отец"} << L << QStringList {}
        << "Отец переправился на левый берег. На левом берегу: отец, мать, брат 1, брат 2. "
           "На правом берегу: никого.";
}

void TestSpeech::stepSaysWhoCrossedWhereAndWhoStandsWhere()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(QStringList, moved);
    QFETCH(Direction, direction);
    QFETCH(QStringList, right);
    QFETCH(QString, spoken);
    // After a step the boat lies at the bank it went to, so the bank follows from the direction
    // and needs no column of its own.
    const Bank boat = direction == Direction::Right ? Bank::Right : Bank::Left;
    QCOMPARE(
        spokenStep(*puzzle, named(*puzzle, moved), direction, banksWithRight(*puzzle, right, boat)), spoken);
}

// The phrase about the boat is given twice: at the end of the position, where it closes with a
// full stop, and alone, without one. The two rows cover a feminine and a masculine boat, each bank
// of the boat, and an empty bank on either side.
void TestSpeech::positionAndRestartNameTheBoat_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
    QTest::addColumn<QStringList>("right");
    QTest::addColumn<Bank>("boat");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("boatBank");

    QTest::newRow("start") << &puzzles::wolfGoatCabbage() << QStringList {} << Bank::Left
                           << "На левом берегу: волк, капуста, коза. На правом берегу: никого. "
                              "Лодка с человеком у левого берега."
                           << "Лодка с человеком у левого берега";
    QTest::newRow("ferry on the right")
        << &puzzles::foxRoostersGrains()
        << QStringList {"Лиса", "Петух 1", "Петух 2", "Зёрнышко 1", "Зёрнышко 2"} << Bank::Right
        << "На левом берегу: никого. На правом берегу: лиса, петух 1, петух 2, зёрнышко 1, зёрнышко 2. "
           "Паром у правого берега."
        << "Паром у правого берега";
}

void TestSpeech::positionAndRestartNameTheBoat()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(QStringList, right);
    QFETCH(Bank, boat);
    QFETCH(QString, position);
    QFETCH(QString, boatBank);
    const Banks banks = banksWithRight(*puzzle, right, boat);
    QCOMPARE(spokenPosition(*puzzle, banks), position);
    // A restart is one sentence set before the very text of the position, so one expected string
    // serves both checks.
    QCOMPARE(spokenRestart(*puzzle, banks), QStringLiteral("Задача начата заново. ") + position);
    QCOMPARE(spokenBoatBank(*puzzle, boat), boatBank);
}

// A cell is read as words and not as a sentence, so it has small letters and no full stop. Two in
// the boat are joined by "и", while two on a bank are listed with a comma. Nobody is "пусто" in
// the boat but "никого" on a bank.
void TestSpeech::protocolCellsInFullWords()
{
    const Puzzle &merchants = puzzles::merchantsAndRobbers();
    QCOMPARE(spokenBoatCell(merchants, named(merchants, {"Разбойник 1", "Купец 2"})),
        QStringLiteral("купец 2 и разбойник 1"));
    QCOMPARE(spokenBoatCell(puzzles::wolfGoatCabbage(), named(puzzles::wolfGoatCabbage(), {"Капуста"})),
        QStringLiteral("капуста"));
    QCOMPARE(spokenBoatCell(puzzles::foxRoostersGrains(), {}), QStringLiteral("пусто"));
    QCOMPARE(spokenBank(merchants, named(merchants, {"Разбойник 3", "Купец 1"})),
        QStringLiteral("купец 1, разбойник 3"));
    QCOMPARE(spokenBank(merchants, {}), QStringLiteral("никого"));
    QCOMPARE(spokenDirection(Direction::Right), QStringLiteral("направо"));
    QCOMPARE(spokenDirection(Direction::Left), QStringLiteral("налево"));
    QCOMPARE(spokenFigureBank(Bank::Left), QStringLiteral("на левом берегу"));
    QCOMPARE(spokenFigureBank(Bank::Right), QStringLiteral("на правом берегу"));
}

// A text that has no closing mark gets a full stop, one that ends with "!" or a full stop is left
// as it is, and the texts are joined by one space. Empty texts and those of spaces alone drop out
// without leaving a gap or a stray full stop.
void TestSpeech::textsSpokenTogetherAreSentences_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("a prompt ends with a full stop")
        << QStringList {"Выберите направление"} << "Выберите направление.";
    QTest::newRow("prompt, then the verdict again") << QStringList {"Выберите направление",
        "Молодец! Ты выполнил задание!"} << "Выберите направление. Молодец! Ты выполнил задание!";
    // The empty text in the middle must add nothing: the loss follows the step after a single
    // space. Its own "!" stays inside, and the full stop is added only after "заново".
    QTest::newRow("step, then a loss")
        << QStringList {"Волк переправился на правый берег. На левом берегу: капуста, коза. На правом "
                        "берегу: волк.",
               "", "Коза съела капусту! Начните заново"}
        << "Волк переправился на правый берег. На левом берегу: капуста, коза. На правом берегу: волк. "
           "Коза съела капусту! Начните заново.";
    QTest::newRow("nothing") << QStringList {"", " "} << "";
}

void TestSpeech::textsSpokenTogetherAreSentences()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, spoken);
    QCOMPARE(spokenTogether(texts), spoken);
}

// Boxes are counted from 0, and where a puzzle has a box for the empty boat it follows the
// figures. The fox puzzle has five figures, 0 to 4, so 3 is the first grain and 5 is "пусто". The
// four tourists end at 3, and asking for 4 gives an empty text, not an error.
void TestSpeech::boxesAreHeardByTheirFiguresNames_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("the box «зернышко 1» sounds as the steps say it")
        << &puzzles::foxRoostersGrains() << 3 << "зёрнышко 1";
    QTest::newRow("a merchant") << &puzzles::merchantsAndRobbers() << 3 << "разбойник 1";
    QTest::newRow("the empty box keeps its word") << &puzzles::foxRoostersGrains() << 5 << "пусто";
    QTest::newRow("a box the group does not have") << &puzzles::tourists() << 4 << "";
}

void TestSpeech::boxesAreHeardByTheirFiguresNames()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(int, item);
    QFETCH(QString, spoken);
    QCOMPARE(spokenBox(*puzzle, item), spoken);
}

// The written texts have "зернышко" where the name of the figure has "ё", and the spoken text
// takes the spelling of the name. The puzzle is passed along because its figures decide which
// words change.
void TestSpeech::statusTextsAreHeardWithTheFiguresSpelling_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("the rooster's verdict") << &puzzles::foxRoostersGrains()
                                           << "Петух склевал зернышко! Начните заново"
                                           << "Петух склевал зёрнышко! Начните заново";
    // The replaced word keeps the capital letter it had in the text.
    QTest::newRow("a capital letter stays") << &puzzles::foxRoostersGrains() << "Зернышко цело"
                                            << "Зёрнышко цело";
    // The word stands only at the start of a longer one here, so nothing may be replaced.
    QTest::newRow("only whole words") << &puzzles::foxRoostersGrains() << "зернышкови" << "зернышкови";
    QTest::newRow("a puzzle without «ё» changes nothing")
        << &puzzles::merchantsAndRobbers() << "Разбойники убили купцов! Начните заново"
        << "Разбойники убили купцов! Начните заново";
}

void TestSpeech::statusTextsAreHeardWithTheFiguresSpelling()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QCOMPARE(spokenStatus(*puzzle, text), spoken);
}

void TestSpeech::boxChangesAreHeard_data()
{
    QTest::addColumn<const Puzzle *>("puzzle");
    QTest::addColumn<Items>("unticked");
    QTest::addColumn<QString>("spoken");
    const Puzzle *wolfGoatCabbage = &puzzles::wolfGoatCabbage();
    const Puzzle *merchants = &puzzles::merchantsAndRobbers();
    QTest::newRow("one figure") << wolfGoatCabbage << item(0) << "Волк больше не в лодке.";
    // The boxes are combined as bits, which carry no order, so naming box 3 before box 0 still
    // gives the merchant first.
    QTest::newRow("two, in their boxes' order")
        << merchants << (item(3) | item(0)) << "Купец 1 и разбойник 1 больше не в лодке.";
    // The box for the empty boat is no passenger, so it is not said to have left the boat but gets
    // a sentence about its mark. In this puzzle of three figures it is box 3.
    QTest::newRow("the empty box") << wolfGoatCabbage << item(3) << "Отметка «пусто» снята.";
    // Figures and the empty box together give two sentences, the figures first.
    QTest::newRow("a figure and the empty box")
        << &puzzles::foxRoostersGrains() << (item(3) | item(5))
        << "Зёрнышко 1 больше не в лодке. Отметка «пусто» снята.";
    QTest::newRow("nothing") << merchants << Items(0) << "";
}

void TestSpeech::boxChangesAreHeard()
{
    QFETCH(const Puzzle *, puzzle);
    QFETCH(Items, unticked);
    QFETCH(QString, spoken);
    QCOMPARE(spokenUnticked(*puzzle, unticked), spoken);

    // The checks from here on do not use the row and simply run again with each one.
    const Puzzle &ferry = puzzles::foxRoostersGrains();
    QCOMPARE(spokenBoxTicked(ferry, 4, true), QStringLiteral("Зёрнышко 2 в лодке."));
    QCOMPARE(spokenBoxTicked(ferry, 0, false), QStringLiteral("Лиса не в лодке."));
    // Ticking the empty box is spoken as a boat without passengers, and clearing it as a mark
    // taken away. Neither sentence says where a figure is.
    QCOMPARE(spokenBoxTicked(ferry, 5, true), QStringLiteral("Паром без пассажиров."));
    QCOMPARE(spokenBoxTicked(ferry, 5, false), QStringLiteral("Отметка «пусто» снята."));

    // A puzzle whose passengers stand on a ferry says so.
    Puzzle onFerry = ferry;
    // Changed in a copy, so the shared puzzle keeps its own phrase. The sentences take this text
    // as it stands and put "не" or "больше не" before it, which is why it must hold the
    // preposition as well as the noun.
    onFerry.aboard = u"на пароме";
    QCOMPARE(spokenBoxTicked(onFerry, 0, true), QStringLiteral("Лиса на пароме."));
    QCOMPARE(spokenBoxTicked(onFerry, 0, false), QStringLiteral("Лиса не на пароме."));
    QCOMPARE(spokenUnticked(onFerry, item(0) | item(1)), QStringLiteral("Лиса и петух 1 больше не на пароме."));
}

// The phrase puts the name of the boat into the prepositional case and picks "в" or "на" by the
// word: "в" for "лодка" and "шлюпка", "на" for the others here. The first letter becomes small.
void TestSpeech::passengersAreWhereTheBoatsNameSays_data()
{
    QTest::addColumn<QString>("boat");
    QTest::addColumn<Gender>("gender");
    QTest::addColumn<QString>("aboard");
    QTest::newRow("a boat") << "Лодка" << Gender::Feminine << "в лодке";
    // Only the first word is declined; "с человеком" is kept as it is.
    QTest::newRow("a boat with a man") << "Лодка с человеком" << Gender::Feminine << "в лодке с человеком";
    QTest::newRow("a rowing boat") << "Шлюпка" << Gender::Feminine << "в шлюпке";
    QTest::newRow("a ferry") << "Паром" << Gender::Masculine << "на пароме";
    QTest::newRow("a barge") << "Баржа" << Gender::Feminine << "на барже";
    // A word in -ь needs its gender: the masculine "корабль" becomes "корабле", while a feminine
    // one would end in -и.
    QTest::newRow("a ship") << "Корабль" << Gender::Masculine << "на корабле";
    QTest::newRow("a raft of its own gender") << "Плот" << Gender::Masculine << "на плоте";
    QTest::newRow("a vessel") << "Судно" << Gender::Neuter << "на судне";
    // Neuter like "судно", but without -о at the end, so the word must come through unchanged.
    QTest::newRow("a word that does not decline") << "Каноэ" << Gender::Neuter << "на каноэ";
    // Words in -ия end in -ии, not in the -е that the other feminine names here take.
    QTest::newRow("a word in -ия") << "Флотилия" << Gender::Feminine << "на флотилии";
}

void TestSpeech::passengersAreWhereTheBoatsNameSays()
{
    QFETCH(QString, boat);
    QFETCH(Gender, gender);
    QFETCH(QString, aboard);
    QCOMPARE(aboardPhrase(boat, gender), aboard);
}

// An empty failure means that the puzzle was solved. Otherwise the verdict is built into the
// sentence: "Волк съел козу! Начните заново" loses its second part and its capital letter, since
// the sentence itself goes on to say how to start again.
void TestSpeech::finishedGameSaysHowToPlayAgain_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("solved") << "" << "Задача решена. Чтобы начать снова, нажмите «Заново».";
    QTest::newRow("lost") << "Волк съел козу! Начните заново"
                          << "Задача не решена: волк съел козу! Чтобы начать снова, нажмите «Заново».";
}

void TestSpeech::finishedGameSaysHowToPlayAgain()
{
    QFETCH(QString, failure);
    QFETCH(QString, spoken);
    QCOMPARE(spokenFinished(failure), spoken);
}

// The spoken text matches what a second opening does: the position is the one left behind, while
// the protocol is written again from row 1 over the older rows. The listener is told so, because
// rows below the new ones still describe earlier steps.
void TestSpeech::reopenedWindowSaysWhereTheGameStands()
{
    const Puzzle &wolfGoatCabbage = puzzles::wolfGoatCabbage();
    QCOMPARE(spokenReopened(wolfGoatCabbage, banksWithRight(wolfGoatCabbage, {"Коза"}, Bank::Right)),
        QStringLiteral("Игра продолжается с того места, где её оставили. На левом берегу: волк, капуста. "
                       "На правом берегу: коза. Лодка с человеком у правого берега. Протокол пишется снова "
                       "с первой строки, прежние строки остаются, пока их не заменят новые шаги."));
    // Such an older row is marked by words set before its text, which itself stays unchanged.
    QCOMPARE(spokenEarlier(QStringLiteral("волк, капуста")), QStringLiteral("прежняя запись: волк, капуста"));
}

// Runs without any application object, so the functions tested here must not come to need widgets
// or an event loop.
QTEST_APPLESS_MAIN(TestSpeech)
#include "tst_speech.moc"
