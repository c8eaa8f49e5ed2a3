// Spoken Russian sentences about a crossing, made from each puzzle's own names and grammar.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech.h"

#include "statespace.h"

#include <QRegularExpression>
#include <QStringList>

#include <iterator>

namespace velmiry {

namespace {

// Builds the Russian sentences that tell a player where things stand on the river, what a crossing
// did, why one is refused and what a map position means. Functions take the puzzle, the banks and
// the sets of figures as arguments and return a new string, so there is no state to keep and no
// order of calls. Small helpers supply lower-cased names, agreeing verbs and lists joined with
// "и"; larger sentences are put together from smaller ones, as a position is from the banks and
// the boat. Names enter in lower case and the first letter is raised only where a sentence begins
// with them.
const QString kNobody = QStringLiteral("никого");

// Changes the first letter alone, so a capital further on, as in a boat's own name, survives. An
// empty text comes back as it is, since it has no first character to index.
QString lowerFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

QString upperFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// A figure's full name as it stands inside a sentence: "капуста", "купец 1".
QString nameOf(const Figure &figure)
{
    return lowerFirst(figure.name.toString());
}

// The past tense of "переправиться" that agrees with the subject.
QString crossed(Gender gender, bool plural)
{
    // The plural is decided first because the Russian past tense shows no gender there; `gender`
    // then has no effect.
    if (plural)
        return QStringLiteral("переправились");
    // There is no default case, so compilers that check enum switches can point here when a gender
    // is added. Masculine leaves through the break to the last return.
    switch (gender) {
    case Gender::Feminine:
        return QStringLiteral("переправилась");
    case Gender::Neuter:
        return QStringLiteral("переправилось");
    case Gender::Masculine:
        break;
    }
    return QStringLiteral("переправился");
}

// The figures in the order of their passenger boxes, as the boat column shows them.
QStringList namesInBoxOrder(const Puzzle &puzzle, Figures figures)
{
    QStringList names;
    for (const Figure *figure : inBoxOrder(puzzle, figures))
        names << nameOf(*figure);
    return names;
}

// "a", "a и b", "a, b и c".
QString joinedWithAnd(const QStringList &names)
{
    // One name comes back alone and an empty list gives an empty string; the line below needs at
    // least two names, as it splits off the last one.
    if (names.size() < 2)
        return names.join(QString());
    return names.first(names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" и ") + names.last();
}

QString boatName(const Puzzle &puzzle)
{
    return puzzle.boatName.toString();
}

QString toBank(Direction direction)
{
    return direction == Direction::Left ? QStringLiteral("на левый берег")
                                        : QStringLiteral("на правый берег");
}

} // namespace

// Names follow the puzzle's listing order, not the order of the passenger boxes used for the boat.
// An empty bank is spoken as "никого" rather than left silent.
QString spokenBank(const Puzzle &puzzle, Figures figures)
{
    QStringList names;
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        if (figures.has(int(f)))
            names << nameOf(puzzle.figures[f]);
    return names.isEmpty() ? kNobody : names.join(QStringLiteral(", "));
}

QString spokenBanks(const Puzzle &puzzle, const Banks &banks)
{
    // Both lists go into a single arg() call, which fills the places in one pass, so a percent
    // sign with a digit inside a name is not taken for a place to fill.
    return QStringLiteral("На левом берегу: %1. На правом берегу: %2.")
        .arg(spokenBank(puzzle, banks.left), spokenBank(puzzle, banks.right));
}

QString spokenFigureBank(Bank bank)
{
    return bank == Bank::Left ? QStringLiteral("на левом берегу") : QStringLiteral("на правом берегу");
}

QString spokenBoatBank(const Puzzle &puzzle, Bank bank)
{
    return boatName(puzzle)
        + (bank == Bank::Left ? QStringLiteral(" у левого берега") : QStringLiteral(" у правого берега"));
}

QString spokenPosition(const Puzzle &puzzle, const Banks &banks)
{
    return spokenBanks(puzzle, banks) + u' ' + spokenBoatBank(puzzle, banks.boat) + u'.';
}

// `after` must be the banks once the crossing is done, since they are read out as the result. With
// a goat taken to the right this gives "Коза переправилась на правый берег." and then both banks.
QString spokenStep(const Puzzle &puzzle, Figures moved, Direction direction, const Banks &after)
{
    QString who;
    // With nobody aboard the boat itself is the subject, so the verb agrees with the boat's
    // gender.
    if (moved.isEmpty()) {
        who = QStringLiteral("%1 %2 %3 без пассажиров")
                  .arg(boatName(puzzle), crossed(puzzle.boatGender, false), toBank(direction));
    } else {
        // The loop keeps the gender of the last moved figure. That is exact for a single
        // passenger, and with several the plural form ignores it.
        Gender gender = Gender::Masculine;
        for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
            if (moved.has(int(f)))
                gender = puzzle.figures[f].gender;
        who = QStringLiteral("%1 %2 %3")
                  .arg(upperFirst(joinedWithAnd(namesInBoxOrder(puzzle, moved))),
                      crossed(gender, moved.count() > 1), toBank(direction));
    }
    return who + QStringLiteral(". ") + spokenBanks(puzzle, after);
}

QString spokenRestart(const Puzzle &puzzle, const Banks &start)
{
    return QStringLiteral("Задача начата заново. ") + spokenPosition(puzzle, start);
}

QString spokenBoatCell(const Puzzle &puzzle, Figures moved)
{
    return moved.isEmpty() ? kEmptyCrossing.toString() : joinedWithAnd(namesInBoxOrder(puzzle, moved));
}

QString spokenDirection(Direction direction)
{
    switch (direction) {
    case Direction::Right:
        return QStringLiteral("направо");
    case Direction::Left:
        return QStringLiteral("налево");
    case Direction::None:
        break;
    }
    return {};
}

// Looks for a figure that owns the box first. A box without a figure, such as the one for an empty
// crossing, falls back to its own text, and a number outside the table gives an empty string.
QString spokenBox(const Puzzle &puzzle, int item)
{
    for (const Figure &figure : puzzle.figures)
        if (figure.item == item)
            return nameOf(figure);
    return item >= 0 && std::size_t(item) < puzzle.items.size() ? puzzle.items[std::size_t(item)].toString()
                                                                 : QString();
}

QString spokenUnticked(const Puzzle &puzzle, Items unticked)
{
    QStringList sentences;
    Figures figures;
    // Turns box bits into figure bits: a box is known by the figure's `item`, while a set of
    // figures uses the position in the listing, and the two numberings need not agree.
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        if (unticked & item(puzzle.figures[f].item))
            figures = figures | Figures::fromBits(1u << f);
    if (!figures.isEmpty())
        sentences << QStringLiteral("%1 больше не %2.")
                         .arg(upperFirst(joinedWithAnd(namesInBoxOrder(puzzle, figures))), puzzle.aboard);
    // The mark for an empty crossing belongs to no passenger, so it gets a sentence of its own,
    // which may follow the one about the figures.
    if (unticked & item(puzzle.emptyItem))
        sentences << QStringLiteral("Отметка «%1» снята.").arg(kEmptyCrossing);
    return sentences.join(u' ');
}

QString spokenBoxTicked(const Puzzle &puzzle, int item, bool ticked)
{
    // Here `item` is the box number and hides the function of the same name, so it is compared
    // directly and not as a bit.
    if (item == puzzle.emptyItem)
        return ticked ? QStringLiteral("%1 без пассажиров.").arg(boatName(puzzle))
                      : QStringLiteral("Отметка «%1» снята.").arg(kEmptyCrossing);
    return QStringLiteral("%1 %2%3.").arg(upperFirst(spokenBox(puzzle, item)),
        ticked ? QString() : QStringLiteral("не "), puzzle.aboard);
}

// Only the first word is declined; the rest is added back with its leading space. So "Лодка"
// becomes "в лодке", "Паром" becomes "на пароме", and "Паром Волна" becomes "на пароме Волна".
QString aboardPhrase(QStringView boatName, Gender gender)
{
    QString name = lowerFirst(boatName.toString());
    const qsizetype end = name.indexOf(u' ');
    QString word = name.left(end < 0 ? name.size() : end);
    const QString rest = end < 0 ? QString() : name.mid(end);
    // One sits in a boat and stands on everything else that floats: a ferry, a raft, a barge.
    const bool in = word.endsWith(u"лодка") || word.endsWith(u"шлюпка") || word.endsWith(u"байдарка");
    // The prepositional case of the first word; a word that does not end as Russian nouns decline stays.
    static const QString kConsonants = QStringLiteral("бвгджзклмнпрстфхцчшщ");
    // The order of the tests matters: "ия" and "ий" must come before the single letters, or the
    // branch for "я" and "й" would end them in "е" instead of "и". Vowels and "й" are replaced,
    // while a final consonant is kept and "е" is added after it.
    if (word.endsWith(u"ия") || word.endsWith(u"ий"))
        word.back() = u'и';
    else if (word.endsWith(u'а') || word.endsWith(u'я') || word.endsWith(u'о') || word.endsWith(u'й'))
        word.back() = u'е';
    else if (word.endsWith(u'ь'))
        word.back() = gender == Gender::Feminine ? u'и' : u'е';
    else if (!word.isEmpty() && kConsonants.contains(word.back()))
        word += u'е';
    return (in ? QStringLiteral("в ") : QStringLiteral("на ")) + word + rest;
}

// Asks crossingStep first, so a reason is given only for a step the rules do refuse. The checks
// then run from the boat's bank through absent passengers, number and weight to rowing, and the
// first that applies is the one told. The result has no closing stop and is empty when none of
// them applies.
QString refusalReason(const Puzzle &puzzle, const Banks &banks, Items ticked, Direction direction)
{
    if (crossingStep(puzzle, banks, ticked, direction).outcome != Outcome::Refused)
        return {};
    const Bank from = direction == Direction::Right ? Bank::Left : Bank::Right;
    if (banks.boat != from)
        return lowerFirst(spokenBoatBank(puzzle, banks.boat));
    Figures aboard;
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        if (ticked & item(puzzle.figures[f].item))
            aboard = aboard | Figures::fromBits(1u << f);
    // The boat is known to be on the departure bank by now, so whoever is ticked but not standing
    // there is on the other side.
    const Figures away = aboard.without(banks.on(from));
    if (!away.isEmpty())
        return QStringLiteral("%1 на другом берегу").arg(joinedWithAnd(namesInBoxOrder(puzzle, away)));
    if (aboard.count() > puzzle.capacity) {
        static const QStringView kMany[] = {u"двое", u"трое", u"четверо", u"пятеро", u"шестеро", u"семеро",
            u"восьмеро", u"девятеро", u"десятеро"};
        const int capacity = puzzle.capacity;
        if (capacity <= 1)
            return QStringLiteral("%1 помещается один").arg(puzzle.aboard);
        // The table starts at two, hence the shift: a capacity of 2 reads entry 0, "двое", and 10
        // reads entry 8, "десятеро". From 11 on the number is written in digits.
        return QStringLiteral("%1 помещаются %2")
            .arg(puzzle.aboard,
                capacity - 2 < int(std::size(kMany)) ? kMany[capacity - 2].toString() : QString::number(capacity));
    }
    int weight = 0;
    // A ferryman counts as a rower from the start, so the rowing refusal below can't arise in a
    // puzzle that has one.
    bool rower = puzzle.ferryman;
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        if (aboard.has(int(f))) {
            weight += puzzle.figures[f].weight;
            rower = rower || puzzle.figures[f].rows;
        }
    // A limit of zero or less means weight is not checked. With a limit of 100 and passengers of
    // 60 and 50 in a "Лодка", the text is "лодка выдержит не больше 100 кг, а в ней 110 кг".
    if (puzzle.maxWeight > 0 && weight > puzzle.maxWeight) {
        // "а в ней", "а на нём": the preposition of where passengers are, the pronoun of the boat's gender.
        const qsizetype space = puzzle.aboard.indexOf(u' ');
        const QString preposition = space > 0 ? puzzle.aboard.left(space).toString() : QStringLiteral("в");
        return QStringLiteral("%1 выдержит не больше %2 кг, а %3 %4 %5 кг")
            .arg(lowerFirst(boatName(puzzle)))
            .arg(puzzle.maxWeight)
            .arg(preposition, puzzle.boatGender == Gender::Feminine ? QStringLiteral("ней") : QStringLiteral("нём"))
            .arg(weight);
    }
    if (!rower && !aboard.isEmpty())
        return aboard.count() == 1
            ? QStringLiteral("%1 не умеет грести").arg(joinedWithAnd(namesInBoxOrder(puzzle, aboard)))
            : QStringLiteral("никто из них не умеет грести");
    return {};
}

// An empty `failure` means the puzzle was solved; otherwise it holds the text of the loss.
QString spokenFinished(const QString &failure)
{
    static const QString again = QStringLiteral("Чтобы начать снова, нажмите «Заново».");
    if (failure.isEmpty())
        return QStringLiteral("Задача решена. ") + again;
    // The loss without its order "Начните заново", which the sentence after it says in full.
    QString verdict = failure;
    // What remains is trimmed and lower-cased to follow the colon: "Волк съел козу! Начните
    // заново" ends up as "волк съел козу!".
    verdict.remove(QStringLiteral("Начните заново"));
    return QStringLiteral("Задача не решена: ") + lowerFirst(verdict.trimmed()) + u' ' + again;
}

QString spokenReopened(const Puzzle &puzzle, const Banks &banks)
{
    return QStringLiteral("Игра продолжается с того места, где её оставили. ") + spokenPosition(puzzle, banks)
        + QStringLiteral(" Протокол пишется снова с первой строки, прежние строки остаются, пока их не "
                         "заменят новые шаги.");
}

// Puts "ё" back into figure names that a text spells with "е", so that they are pronounced
// properly. Only the exact form of a name's word is found: for "Козёл" the word "Козел" is
// restored, while an inflected "козла" stays as it is.
QString spokenStatus(const Puzzle &puzzle, const QString &text)
{
    QString spoken = text;
    for (const Figure &figure : puzzle.figures)
        for (const QString &word : figure.name.toString().split(u' ', Qt::SkipEmptyParts)) {
            // Names are taken word by word, and words without "ё" are skipped, as they have
            // nothing to restore.
            if (!word.contains(u'ё', Qt::CaseInsensitive))
                continue;
            QString plain = word;
            plain.replace(u'ё', u'е').replace(u'Ё', u'Е');
            // The Unicode option makes Cyrillic letters count as word characters; without it \b
            // would not find the edges of a Russian word. The word is escaped because a name may
            // hold characters special to a pattern.
            const QRegularExpression written(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(plain)),
                QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
            // The text is changed while its matches are walked. This works because the iterator
            // keeps the string it was started on, and the replacement is as long as the match, "ё"
            // for "е", so later offsets still fit.
            for (auto found = written.globalMatch(spoken); found.hasNext();) {
                const QRegularExpressionMatch match = found.next();
                QString replacement = word.toLower();
                // Carries over the capital of a word that opens a sentence, because the
                // replacement was lower-cased first.
                if (match.captured().front().isUpper())
                    replacement.front() = replacement.front().toUpper();
                spoken.replace(match.capturedStart(), match.capturedLength(), replacement);
            }
        }
    return spoken;
}

QString spokenEarlier(const QString &cell)
{
    return QStringLiteral("прежняя запись: ") + cell;
}

namespace {

// The figures of a set by name; by kinds each figure by its kind's name, so «купец, купец».
QString spokenFigures(const Puzzle &puzzle, Figures figures, bool byKinds)
{
    if (!byKinds)
        return spokenBank(puzzle, figures);
    QStringList names;
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        if (figures.has(int(f)))
            names << lowerFirst(byKindName(puzzle, f, puzzle.figures[f].name));
    return names.isEmpty() ? kNobody : names.join(QStringLiteral(", "));
}

// A verdict without the order to start again: the map is not the game.
QString verdictOnly(const QString &failure)
{
    // Keeps the text up to and including the first exclamation mark; a verdict without one is
    // returned whole.
    const qsizetype end = failure.indexOf(u'!');
    return end < 0 ? failure : failure.first(end + 1);
}

} // namespace

// The base sentence gives both banks and the boat, then each filled field of `place` adds its own
// sentence. Negative minutes, an empty failure and a zero count of crossings add nothing.
QString spokenMapPosition(const Puzzle &puzzle, const Banks &banks, bool byKinds, const MapPlace &place)
{
    // section() takes the boat's first word only, which keeps the sentence short for a boat with a
    // longer name.
    QString text = QStringLiteral("Слева: %1. Справа: %2. %3 %4.")
                       .arg(spokenFigures(puzzle, banks.left, byKinds), spokenFigures(puzzle, banks.right, byKinds),
                           boatName(puzzle).section(u' ', 0, 0),
                           banks.boat == Bank::Left ? QStringLiteral("слева") : QStringLiteral("справа"));
    if (place.minutes >= 0)
        text += QStringLiteral(" Прошло %1 мин.").arg(place.minutes);
    if (place.start)
        text += QStringLiteral(" Начало.");
    if (place.goal)
        text += QStringLiteral(" Цель: задача решена.");
    if (!place.failure.isEmpty())
        text += QStringLiteral(" Проигрыш: %1").arg(spokenStatus(puzzle, verdictOnly(place.failure)));
    // The current position also lies on the plan, so `here` is tested first and the two sentences
    // are not both spoken.
    if (place.here)
        text += QStringLiteral(" Здесь сейчас твой план.");
    else if (place.onPlan)
        text += QStringLiteral(" Здесь проходит твой план.");
    if (place.crossings > 0)
        text += QStringLiteral(" Переправ отсюда: %1, список — Пробел.").arg(place.crossings);
    return text;
}

QString spokenMapCrossing(const Puzzle &puzzle, Figures moved, Direction direction, bool byKinds, bool losing, bool goal)
{
    QString who = moved.isEmpty() ? QStringLiteral("без пассажиров") : spokenBoatCell(puzzle, moved);
    if (byKinds && !moved.isEmpty()) {
        QStringList names;
        // byKindName wants the figure's index in the listing, found by subtracting the start of
        // the array. This holds only while inBoxOrder returns pointers into `puzzle.figures`
        // itself, not into a copy.
        for (const Figure *figure : inBoxOrder(puzzle, moved))
            names << lowerFirst(byKindName(puzzle, std::size_t(figure - puzzle.figures.data()), figure->name));
        who = joinedWithAnd(names);
    }
    QString words = QStringLiteral("%1 %2").arg(who, spokenDirection(direction));
    // A losing crossing is announced as such even if `goal` is set as well.
    if (losing)
        words += QStringLiteral(" — проигрыш");
    else if (goal)
        words += QStringLiteral(" — цель");
    return words;
}

// Writes one crossing a line, numbered from 1, as in "1. коза направо". The text ends with a
// newline unless the plan is empty, which gives an empty string.
QString writtenPlan(const Puzzle &puzzle, const std::vector<std::pair<Figures, Direction>> &crossings)
{
    QStringList lines;
    for (std::size_t i = 0; i < crossings.size(); ++i)
        lines << QStringLiteral("%1. %2 %3")
                     .arg(i + 1)
                     .arg(spokenBoatCell(puzzle, crossings[i].first), spokenDirection(crossings[i].second));
    return lines.join(u'\n') + (lines.isEmpty() ? QString() : QStringLiteral("\n"));
}

// Joins separate messages into one utterance. Blank ones are dropped, and a full stop is added
// only where no end mark stands, so "коза в лодке" and "Готово!" give "коза в лодке. Готово!".
QString spokenTogether(const QStringList &texts)
{
    QStringList sentences;
    for (QString text : texts) {
        text = text.trimmed();
        if (text.isEmpty())
            continue;
        if (!text.endsWith(u'.') && !text.endsWith(u'!') && !text.endsWith(u'?'))
            text += u'.';
        sentences << text;
    }
    return sentences.join(u' ');
}

} // namespace velmiry
