// Reading a puzzle file: TOML into a checked puzzle, every refusal naming the file, line and column.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzlefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

// Errors come back as values: a file must never be able to throw its way out of the loader.
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <string_view>

namespace velmiry {

namespace {

using namespace std::string_view_literals;

// What a refused file is told; thrown inside the loader only and caught at its door.
struct FileError
{
    int line = 0; // 0: the file as a whole
    int column = 0;
    QString message;
};

// The most crossings a boat may offer: each is tried from every position of the search.
constexpr int kMaxRules = 1000;
// Texts are short on screen; a longer one is a mistake, not a statement.
constexpr int kMaxTextLength = 200;
constexpr int kMaxStatementLength = 4000;

[[noreturn]] void refuse(const toml::node *at, const QString &message)
{
    if (at)
        throw FileError {int(at->source().begin.line), int(at->source().begin.column), message};
    throw FileError {0, 0, message};
}

// A string view need not end in a zero byte, so its length is passed along.
QString field(std::string_view name)
{
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// Refuses keys the format does not have, at the first one of them.
void onlyKeys(const toml::table &table, std::initializer_list<std::string_view> allowed, const QString &where)
{
    for (auto &&[key, value] : table)
        if (std::find(allowed.begin(), allowed.end(), key.str()) == allowed.end())
            throw FileError {int(key.source().begin.line), int(key.source().begin.column),
                QStringLiteral("неизвестное поле «%1»%2").arg(field(key.str()), where)};
}

// The reference points into the parsed document and is valid only while that document lives.
const toml::table &tableOf(const toml::node &node, const QString &what)
{
    if (const toml::table *table = node.as_table())
        return *table;
    refuse(&node, QStringLiteral("%1 должно быть таблицей").arg(what));
}

// Refuses a blank text but returns an accepted one untrimmed, so spaces around it survive. The
// length is counted in UTF-16 units.
QString textOf(const toml::node &node, const QString &what, int maxLength)
{
    const auto *value = node.as_string();
    if (!value)
        refuse(&node, QStringLiteral("«%1» должно быть текстом в кавычках").arg(what));
    const std::string &utf8 = value->get();
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (text.trimmed().isEmpty())
        refuse(&node, QStringLiteral("«%1» не может быть пустым").arg(what));
    if (text.size() > maxLength)
        refuse(&node, QStringLiteral("«%1» длиннее %2 знаков").arg(what).arg(maxLength));
    return text;
}

// A missing key gives a null string. A key that is present can never give one, as textOf refuses
// blank texts, so callers use isNull to tell whether the field was written.
QString text(const toml::table &table, std::string_view key, int maxLength = kMaxTextLength)
{
    const toml::node *node = table.get(key);
    if (!node)
        return QString();
    return textOf(*node, field(key), maxLength);
}

// Relies on the null string that text returns for a missing key; there is no node to point at
// then, so the refusal names the table's place.
QString requiredText(const toml::table &table, std::string_view key, const QString &where,
    int maxLength = kMaxTextLength)
{
    const QString value = text(table, key, maxLength);
    if (value.isNull())
        refuse(&table, QStringLiteral("нет обязательного поля «%1»%2").arg(field(key), where));
    return value;
}

// The fallback is returned without the range check. Callers use this to mark a missing field with
// a value outside the range, such as 0 where 1 is the least allowed.
int integer(const toml::table &table, std::string_view key, int fallback, int min, int max)
{
    const toml::node *node = table.get(key);
    if (!node)
        return fallback;
    const auto *value = node->as_integer();
    if (!value)
        refuse(node, QStringLiteral("«%1» должно быть целым числом").arg(field(key)));
    // Compared as the reader's 64-bit number, before the cast to int could cut a huge value down
    // to one within the range.
    if (value->get() < min || value->get() > max)
        refuse(node, QStringLiteral("«%1» должно быть от %2 до %3").arg(field(key)).arg(min).arg(max));
    return int(value->get());
}

// Takes only a real TOML boolean; a 1 or a quoted "true" is refused rather than converted.
bool boolean(const toml::table &table, std::string_view key, bool fallback)
{
    const toml::node *node = table.get(key);
    if (!node)
        return fallback;
    const auto *value = node->as_boolean();
    if (!value)
        refuse(node, QStringLiteral("«%1» должно быть true или false").arg(field(key)));
    return value->get();
}

const toml::array &arrayOf(const toml::node &node, const QString &what)
{
    if (const toml::array *array = node.as_array())
        return *array;
    refuse(&node, QStringLiteral("«%1» должно быть списком в квадратных скобках").arg(what));
}

// A list of whole numbers of a fixed length, such as a rectangle.
std::vector<int> numbers(const toml::table &table, std::string_view key, std::size_t count, bool required)
{
    const toml::node *node = table.get(key);
    if (!node) {
        if (required)
            refuse(&table, QStringLiteral("нет обязательного поля «%1»").arg(field(key)));
        return {};
    }
    const toml::array &array = arrayOf(*node, field(key));
    // The count must match exactly, which is what lets callers index the result without checking
    // its size.
    if (array.size() != count)
        refuse(node, QStringLiteral("в «%1» должно быть чисел: %2").arg(field(key)).arg(count));
    std::vector<int> values;
    for (const toml::node &element : array) {
        const auto *value = element.as_integer();
        if (!value || value->get() < -10000 || value->get() > 10000)
            refuse(&element, QStringLiteral("в «%1» должны быть целые числа от -10000 до 10000").arg(field(key)));
        values.push_back(int(value->get()));
    }
    return values;
}

// The four numbers are x, y, width and height, in QRect's order. Being required, the list always
// has all four here.
QRect rect(const toml::table &table, std::string_view key)
{
    const std::vector<int> v = numbers(table, key, 4, true);
    return QRect(v[0], v[1], v[2], v[3]);
}

QPoint point(const toml::table &table, std::string_view key)
{
    const std::vector<int> v = numbers(table, key, 2, true);
    return QPoint(v[0], v[1]);
}

// The fallback differs by caller: masculine for a figure, feminine for the boat.
Gender gender(const toml::table &table, Gender fallback)
{
    const toml::node *node = table.get("gender");
    if (!node)
        return fallback;
    const QString value = textOf(*node, QStringLiteral("gender"), 20);
    if (value == u"masculine")
        return Gender::Masculine;
    if (value == u"feminine")
        return Gender::Feminine;
    if (value == u"neuter")
        return Gender::Neuter;
    refuse(node, QStringLiteral("«gender» может быть masculine, feminine или neuter"));
}

// The kind a name belongs to when the file says none: the name without a trailing number.
QString defaultKind(const QString &name)
{
    // «Разбойник 2» and «Разбойник 3» both become «Разбойник», so they count as one kind. A number
    // in the middle of a name stays. The expression is static so that it is built only once.
    static const QRegularExpression number(QStringLiteral("\\s*\\d+$"));
    QString kind = name;
    kind.remove(number);
    return kind;
}

// What the loader learns about one figure before the listing order is known.
struct FigureEntry
{
    // Points into the parsed document; readLayout comes back through it for the figure's "place".
    const toml::table *table;
    QString name;
    // Text of the figure's tick box, the name unless the file says otherwise; no two figures may
    // share it.
    QString box;
    QString label;
    QString boatLabel;
    Gender gender;
    // Whether this figure can row; makeRules drops a crossing that has neither a rower nor a
    // ferryman.
    bool rows;
    int weight;
    QString kind;
    QString picture;
};

// Builds one definition from one parsed document. The read methods share the members below and
// depend on their order: figures come first, since the boat's capacity is limited by their number
// and losses look up their names; the boat comes before the selection, since it may add a box, and
// before the rules, which need its limits. Any of them may throw FileError, and the half-built
// definition is then dropped. One loader serves one load, as the lists are only added to.
class Loader
{
public:
    Loader(const QString &path, const QString &folder) : m_path(path), m_folder(folder) { }

    std::shared_ptr<PuzzleDefinition> load(const toml::table &root);

private:
    void readFigures(const toml::table &root);
    void readBoat(const toml::table &root);
    void readLosses(const toml::table &root);
    void readSelection(const toml::table &root);
    void readMenu(const toml::table &root);
    void readLayout(const toml::table &root);
    void makeRules();
    void checkStart();
    // The figures a list of names means; every name must be a figure's.
    Figures figuresNamed(const toml::table &table, std::string_view key, bool required);
    // A picture as a resource or a file path; empty, with a warning, when it cannot be drawn.
    QString picturePath(const toml::node *node, const QString &owner);

    // Names the file in warnings and supplies the puzzle's key; it is not opened here.
    QString m_path;
    // The folder that the teacher's own pictures are looked up in.
    QString m_folder;
    std::shared_ptr<PuzzleDefinition> m_d;
    std::vector<FigureEntry> m_entries; // in box order
    std::vector<int> m_listing; // box order index of each figure in listing order
    std::vector<const toml::table *> m_places; // per figure in box order, with [layout]
    // From 1 to the number of figures once readBoat has run.
    int m_capacity = 0;
    // 0 means no limit; it can only come from a missing field, as a written 0 is refused.
    int m_maxWeight = 0;
    // Someone who is not among the figures always rows, so no passenger has to.
    bool m_ferryman = false;
    bool m_crossesEmpty = false;
    QString m_boatPicture;
    // Kept so that makeRules can point its refusals at the [boat] section.
    const toml::node *m_boatNode = nullptr;
};

std::shared_ptr<PuzzleDefinition> Loader::load(const toml::table &root)
{
    m_d = std::make_shared<PuzzleDefinition>();
    // Unknown keys are refused before anything is read, so a misspelt optional field is reported
    // instead of silently falling back to its default.
    onlyKeys(root,
        {"title"sv, "statement"sv, "figure"sv, "boat"sv, "loss"sv, "goal"sv, "listing_order"sv,
            "verdict_after_prompt"sv, "selection"sv, "menu"sv, "layout"sv},
        QString());
    m_d->path = m_path;
    // Only the last suffix is cut: "river.v2.toml" gives the key "river.v2".
    m_d->key = QFileInfo(m_path).completeBaseName();
    m_d->title = requiredText(root, "title", QString());
    m_d->statement = requiredText(root, "statement", QString(), kMaxStatementLength);
    readFigures(root);
    readBoat(root);
    readLosses(root);
    readSelection(root);
    if (const toml::node *goal = root.get("goal")) {
        const toml::table &table = tableOf(*goal, QStringLiteral("[goal]"));
        onlyKeys(table, {"boat_on_right"sv}, QStringLiteral(" в [goal]"));
        m_d->puzzle.successNeedsBoat = boolean(table, "boat_on_right", false);
    }
    m_d->puzzle.testsAfterPrompt = boolean(root, "verdict_after_prompt", false);
    // Needs the figures in listing order as well as the boat's limits, so it cannot move above
    // readFigures or readBoat.
    makeRules();
    readMenu(root);
    readLayout(root);
    // Comes after the figures, losses and rules are in the puzzle, as it plays by them.
    checkStart();
    return m_d;
}

// Works in two passes. The first collects the entries in box order, that is, the file's order, and
// checks each one. The second settles the listing order and fills the definition's parallel lists,
// which the puzzle then refers to.
void Loader::readFigures(const toml::table &root)
{
    const toml::node *node = root.get("figure");
    if (!node)
        refuse(nullptr, QStringLiteral("нет ни одной фигуры: добавьте разделы [[figure]]"));
    const toml::array &array = arrayOf(*node, QStringLiteral("figure"));
    // Each figure is one bit of a mask built by shifting 1u, so their number has to be bounded
    // before any mask is made.
    if (array.empty() || int(array.size()) > kMaxFigures)
        refuse(node, QStringLiteral("фигур должно быть от 1 до %1").arg(kMaxFigures));
    std::set<QString> names;
    std::set<QString> boxes;
    for (const toml::node &element : array) {
        const toml::table &table = tableOf(element, QStringLiteral("[[figure]]"));
        onlyKeys(table,
            {"name"sv, "box"sv, "label"sv, "boat_label"sv, "gender"sv, "picture"sv, "rows"sv, "weight"sv,
                "kind"sv, "place"sv},
            QStringLiteral(" в [[figure]]"));
        FigureEntry entry {&table, requiredText(table, "name", QStringLiteral(" в [[figure]]")), {}, {}, {},
            Gender::Masculine, true, 0, {}, {}};
        entry.box = text(table, "box");
        if (entry.box.isNull())
            entry.box = entry.name;
        entry.label = requiredText(table, "label", QStringLiteral(" в [[figure]]"), 20);
        entry.boatLabel = text(table, "boat_label", 20);
        if (entry.boatLabel.isNull())
            entry.boatLabel = entry.label;
        entry.gender = gender(table, Gender::Masculine);
        entry.rows = boolean(table, "rows", true);
        entry.weight = integer(table, "weight", 0, 0, 1000);
        entry.kind = text(table, "kind");
        if (entry.kind.isNull())
            entry.kind = defaultKind(entry.name);
        // Names must be unique because listing_order and the losses refer to figures by name.
        if (!names.insert(entry.name).second)
            refuse(table.get("name"), QStringLiteral("фигура «%1» названа дважды").arg(entry.name));
        // Box texts must be unique because [selection.unticks] finds boxes by them. A box left out
        // takes the figure's name, so one figure's name can also clash with another's box.
        if (!boxes.insert(entry.box).second)
            refuse(&table, QStringLiteral("подпись «%1» уже есть у другой фигуры").arg(entry.box));
        entry.picture = picturePath(table.get("picture"), entry.name);
        m_entries.push_back(entry);
    }

    // Without listing_order the listing follows the file: 0, 1, 2 and so on.
    for (std::size_t f = 0; f < m_entries.size(); ++f)
        m_listing.push_back(int(f));
    if (const toml::node *order = root.get("listing_order")) {
        const toml::array &list = arrayOf(*order, QStringLiteral("listing_order"));
        // The right length, together with the checks below for unknown and repeated names, makes
        // the list a permutation of all the figures.
        if (list.size() != m_entries.size())
            refuse(order, QStringLiteral("в «listing_order» должна быть каждая фигура по одному разу"));
        std::vector<int> listing;
        for (const toml::node &element : list) {
            const QString name = textOf(element, QStringLiteral("listing_order"), kMaxTextLength);
            const auto found = std::ranges::find(m_entries, name, &FigureEntry::name);
            if (found == m_entries.end())
                refuse(&element, QStringLiteral("нет фигуры «%1»").arg(name));
            const int index = int(found - m_entries.begin());
            if (std::ranges::find(listing, index) != listing.end())
                refuse(&element, QStringLiteral("фигура «%1» названа в «listing_order» дважды").arg(name));
            // For figures A, B, C and the order C, A, B the listing becomes 2, 0, 1.
            listing.push_back(index);
        }
        m_listing = listing;
    }

    // Views into the storage are taken only once it is complete.
    PuzzleDefinition &d = *m_d;
    // Boxes keep the file's order, unlike the lists that follow.
    for (const FigureEntry &entry : m_entries)
        d.itemTexts.push_back(entry.box);
    // From here on a figure's number is its place in the listing: it is the index into names,
    // labels and kinds and the bit in a Figures mask. m_listing leads from it back to the box and
    // the entry.
    for (int box : m_listing) {
        d.names.push_back(m_entries[std::size_t(box)].name);
        d.listingLabels.push_back(m_entries[std::size_t(box)].label);
        d.boatLabels.push_back(m_entries[std::size_t(box)].boatLabel);
    }
    std::vector<QString> kindNames;
    for (std::size_t f = 0; f < m_listing.size(); ++f) {
        const FigureEntry &entry = m_entries[std::size_t(m_listing[f])];
        // The fourth value is the box's index, which ties a figure in listing order to its tick
        // box.
        d.figures.push_back({d.names[f], d.listingLabels[f], d.boatLabels[f], m_listing[f], entry.gender});
        const auto kind = std::ranges::find(kindNames, entry.kind);
        // A kind not seen before is found at the end, and that index is the very place push_back
        // gives it just below. Kinds X, X, Y are numbered 0, 0, 1.
        d.kinds.push_back(int(kind - kindNames.begin()));
        if (kind == kindNames.end())
            kindNames.push_back(entry.kind);
    }
    d.puzzle.figures = d.figures;
}

// Must follow readFigures: it limits the capacity by the number of entries and may add one more
// box after the figures' own.
void Loader::readBoat(const toml::table &root)
{
    m_boatNode = root.get("boat");
    if (!m_boatNode)
        refuse(nullptr, QStringLiteral("нет раздела [boat]"));
    const toml::table &boat = tableOf(*m_boatNode, QStringLiteral("[boat]"));
    onlyKeys(boat,
        {"name"sv, "gender"sv, "picture"sv, "capacity"sv, "max_weight"sv, "ferryman"sv, "crosses_empty"sv,
            "separator"sv},
        QStringLiteral(" в [boat]"));
    PuzzleDefinition &d = *m_d;
    d.boatName = requiredText(boat, "name", QStringLiteral(" в [boat]"));
    d.puzzle.boatName = d.boatName;
    d.puzzle.boatGender = gender(boat, Gender::Feminine);
    const int figures = int(m_entries.size());
    // integer would quietly return its fallback for a missing field, so the absence is caught
    // first.
    if (!boat.get("capacity"))
        refuse(&boat, QStringLiteral("нет обязательного поля «capacity» в [boat]"));
    m_capacity = integer(boat, "capacity", 0, 1, figures);
    d.puzzle.capacity = m_capacity;
    // The fallback 0 lies below the allowed minimum and stands for a boat without a weight limit.
    m_maxWeight = integer(boat, "max_weight", 0, 1, 100000);
    m_ferryman = boolean(boat, "ferryman", false);
    m_crossesEmpty = boolean(boat, "crosses_empty", false);
    // The field is surely in the table here, since its fallback is false, so the refusal has a
    // node to point at.
    if (m_crossesEmpty && !m_ferryman)
        refuse(boat.get("crosses_empty"), QStringLiteral("пустая лодка не переплывёт реку без перевозчика"));
    // Read with textOf directly to allow five characters at most. Spaces around a mark are kept,
    // so ", " stays as written; a lone space is the default.
    d.separator = boat.get("separator") ? textOf(*boat.get("separator"), QStringLiteral("separator"), 5)
                                        : QStringLiteral(" ");
    d.puzzle.pairSeparator = d.separator;
    m_boatPicture = picturePath(boat.get("picture"), d.boatName);
    if (m_crossesEmpty) {
        // The empty crossing gets a box of its own after all the figures: with four figures in
        // boxes 0 to 3 its index is 4.
        d.itemTexts.push_back(kEmptyCrossing.toString());
        d.puzzle.emptyItem = figures;
    }
    // Done only now that the possible extra box is in, so that items covers every box and
    // itemTexts no longer grows under it.
    for (const QString &box : d.itemTexts)
        d.items.push_back(box);
    d.puzzle.items = d.items;
}

// Gives bits by listing order: with the listing A, B, C the names A and C give 1 | 4 = 5. A name
// repeated in the list sets the same bit again and changes nothing.
Figures Loader::figuresNamed(const toml::table &table, std::string_view key, bool required)
{
    const toml::node *node = table.get(key);
    if (!node) {
        if (required)
            refuse(&table, QStringLiteral("нет обязательного поля «%1» в [[loss]]").arg(field(key)));
        return {};
    }
    const toml::array &array = arrayOf(*node, field(key));
    // Only a required list must have someone in it; an empty "unless" is accepted and means
    // nobody.
    if (array.empty() && required)
        refuse(node, QStringLiteral("список «%1» пуст").arg(field(key)));
    Figures figures;
    for (const toml::node &element : array) {
        const QString name = textOf(element, field(key), kMaxTextLength);
        const auto found = std::ranges::find(m_d->names, name);
        if (found == m_d->names.end())
            refuse(&element, QStringLiteral("нет фигуры «%1»").arg(name));
        figures = figures | Figures::fromBits(1u << (found - m_d->names.begin()));
    }
    return figures;
}

// Reads two kinds of loss: who and whom with an optional unless, or a comparison of numbers
// through many and few. A puzzle without [[loss]] has no losing positions of its own making.
void Loader::readLosses(const toml::table &root)
{
    const toml::node *node = root.get("loss");
    if (!node)
        return;
    const toml::array &array = arrayOf(*node, QStringLiteral("loss"));
    if (array.size() > 64)
        refuse(node, QStringLiteral("проигрышей больше 64"));
    for (const toml::node &element : array) {
        const toml::table &table = tableOf(element, QStringLiteral("[[loss]]"));
        onlyKeys(table, {"who"sv, "whom"sv, "unless"sv, "many"sv, "few"sv, "message"sv, "judge"sv},
            QStringLiteral(" в [[loss]]"));
        Loss loss;
        // One of the pair is enough to choose the counting kind; figuresNamed then refuses the
        // table if the other is missing.
        if (table.get("many") || table.get("few")) {
            if (table.get("who") || table.get("whom") || table.get("unless"))
                refuse(&table, QStringLiteral("проигрыш задаётся либо who и whom, либо many и few"));
            loss.kind = Loss::Kind::Count;
            loss.who = figuresNamed(table, "many", true);
            loss.whom = figuresNamed(table, "few", true);
        } else {
            loss.who = figuresNamed(table, "who", true);
            loss.whom = figuresNamed(table, "whom", true);
            loss.unless = figuresNamed(table, "unless", false);
        }
        if (const toml::node *judge = table.get("judge")) {
            const QString value = textOf(*judge, QStringLiteral("judge"), 20);
            // "unattended" is accepted but sets nothing, being the same as leaving the field out.
            if (value == u"both")
                loss.judge = Judge::Both;
            else if (value != u"unattended")
                refuse(judge, QStringLiteral("«judge» может быть unattended или both"));
        }
        m_d->lossMessages.push_back(requiredText(table, "message", QStringLiteral(" в [[loss]]")));
        m_d->losses.push_back(loss);
    }
    // Messages are attached in a second pass, when both lists have reached their full size, so
    // that no loss refers into a list that is still growing.
    for (std::size_t l = 0; l < m_d->losses.size(); ++l)
        m_d->losses[l].message = m_d->lossMessages[l];
    m_d->puzzle.losses = m_d->losses;
}

// The pupil's ticks follow the pair memory unless the file gives [selection.unticks]; an empty
// [selection] section changes nothing.
void Loader::readSelection(const toml::table &root)
{
    PuzzleDefinition &d = *m_d;
    d.puzzle.selection = Selection::PairMemory;
    const toml::node *node = root.get("selection");
    if (!node)
        return;
    const toml::table &selection = tableOf(*node, QStringLiteral("[selection]"));
    onlyKeys(selection, {"unticks"sv}, QStringLiteral(" в [selection]"));
    const toml::node *unticks = selection.get("unticks");
    if (!unticks)
        return;
    const toml::table &table = tableOf(*unticks, QStringLiteral("[selection.unticks]"));
    d.puzzle.selection = Selection::Table;
    // One mask per box, the empty crossing's included, so readBoat must have run. A box the file
    // does not mention keeps an empty mask.
    d.untickTable.assign(d.itemTexts.size(), 0);
    // Turns a box's text into its index, the same numbering that item uses for its bits.
    const auto boxIndex = [&d](const toml::node &at, const QString &box) {
        const auto found = std::ranges::find(d.itemTexts, box);
        if (found == d.itemTexts.end())
            refuse(&at, QStringLiteral("нет окошка «%1»").arg(box));
        return int(found - d.itemTexts.begin());
    };
    for (auto &&[key, value] : table) {
        const QString box = field(key.str());
        // The key is the box being clicked and the list holds the boxes it unticks. An unknown key
        // is reported at its value's place.
        const int clicked = boxIndex(value, box);
        for (const toml::node &element : arrayOf(value, box))
            d.untickTable[std::size_t(clicked)] |= item(boxIndex(element, textOf(element, box, kMaxTextLength)));
    }
    d.puzzle.untickTable = d.untickTable;
}

// Lists every crossing the boat allows by trying each group of figures as a bit mask, one pass per
// group size from the capacity down to one.
void Loader::makeRules()
{
    PuzzleDefinition &d = *m_d;
    const int n = int(d.figures.size());
    // With four figures this is 0b1111, or 15, the largest mask the loop below tries.
    const unsigned everyone = (1u << n) - 1;
    // Largest crossings first; a smaller one needs the other boxes unticked, so that a tick of a
    // figure on the far bank is refused rather than left behind.
    for (int size = m_capacity; size >= 1; --size) {
        for (unsigned bits = 1; bits <= everyone; ++bits) {
            if (std::popcount(bits) != size)
                continue;
            int weight = 0;
            // A ferryman rows for any group; otherwise one passenger who can row is enough.
            bool rower = m_ferryman;
            for (int f = 0; f < n; ++f)
                if ((bits >> f) & 1u) {
                    const FigureEntry &entry = m_entries[std::size_t(m_listing[std::size_t(f)])];
                    weight += entry.weight;
                    rower = rower || entry.rows;
                }
            // A group whose weight equals the limit still goes; only a heavier one is skipped.
            if ((m_maxWeight > 0 && weight > m_maxWeight) || !rower)
                continue;
            // Tested before adding, so exactly kMaxRules groups still pass and the next one is
            // refused.
            if (int(d.rules.size()) >= kMaxRules)
                refuse(m_boatNode,
                    QStringLiteral("слишком много способов переправы (больше %1): уменьшите вместимость лодки")
                        .arg(kMaxRules));
            const Figures moves = Figures::fromBits(bits);
            // The second mask names the boxes that must be unticked. With four figures and a
            // capacity of two, the single figure 0b0100 needs 0b1011 unticked, while a full pair
            // needs nothing.
            d.rules.push_back({moves, size == m_capacity ? Figures() : Figures::fromBits(everyone & ~bits)});
        }
    }
    // A rule that moves nobody, placed after all the others and not counted against the limit.
    if (m_crossesEmpty)
        d.rules.push_back(MoveRule {});
    // Happens without a ferryman when nobody rows, or when every group is over the weight limit.
    if (d.rules.empty())
        refuse(m_boatNode, QStringLiteral("лодка никого не может перевезти: нет гребца или груз слишком тяжёл"));
    d.puzzle.rules = d.rules;
}

void Loader::readMenu(const toml::table &root)
{
    const toml::node *node = root.get("menu");
    if (!node)
        return;
    const toml::table &table = tableOf(*node, QStringLiteral("[menu]"));
    onlyKeys(table, {"object_name"sv, "button"sv, "top"sv, "mark"sv, "mark_top"sv},
        QStringLiteral(" в [menu]"));
    MenuEntry menu;
    menu.objectName = requiredText(table, "object_name", QStringLiteral(" в [menu]"), 20);
    // The range starts at 1, so 0 can only mean that the file gives no button; mark works the same
    // way.
    menu.button = integer(table, "button", 0, 1, 99);
    menu.top = integer(table, "top", 0, 0, 10000);
    menu.mark = integer(table, "mark", 0, 1, 99);
    menu.markTop = integer(table, "mark_top", 0, 0, 10000);
    m_d->menu = menu;
}

// Sets the caption and the pictures for every puzzle, then the exact places only when the file has
// [layout]. With that section, most fields and each figure's "place" become required.
void Loader::readLayout(const toml::table &root)
{
    PuzzleDefinition &d = *m_d;
    WindowLayout &layout = d.layout;
    layout.caption = QStringLiteral("Вельмиры. %1").arg(d.title);
    // Places are zero for now; the entries already stand in listing order, one per figure, so the
    // last loop can assign by index.
    for (int box : m_listing)
        layout.figures.push_back({0, 0, 0, 0, 0, m_entries[std::size_t(box)].picture});
    layout.boat.picture = m_boatPicture;
    const toml::node *node = root.get("layout");
    if (!node) {
        // A place without [layout] would have no effect, so it is refused rather than ignored.
        for (const FigureEntry &entry : m_entries)
            if (entry.table->get("place"))
                refuse(entry.table->get("place"), QStringLiteral("«place» задаётся только вместе с [layout]"));
        return;
    }
    const toml::table &table = tableOf(*node, QStringLiteral("[layout]"));
    onlyKeys(table,
        {"caption"sv, "geometry"sv, "river"sv, "memo"sv, "grid"sv, "boat_column"sv, "column_widths"sv, "status"sv,
            "status_bold"sv, "passengers"sv, "passengers_caption"sv, "directions"sv, "go"sv, "again"sv, "boat"sv,
            "boat_image"sv},
        QStringLiteral(" в [layout]"));
    d.exactLayout = true;
    // The test is needed because text returns a null string for a missing key, which would wipe
    // out the default caption set above.
    if (table.get("caption"))
        layout.caption = text(table, "caption");
    layout.geometry = rect(table, "geometry");
    layout.river = rect(table, "river");
    layout.memo = rect(table, "memo");
    layout.grid = point(table, "grid");
    layout.boatColumn = requiredText(table, "boat_column", QStringLiteral(" в [layout]"));
    const std::vector<int> widths = numbers(table, "column_widths", 5, true);
    // Always copies five numbers, so columnWidths must have room for five.
    std::ranges::copy(widths, layout.columnWidths.begin());
    layout.status = rect(table, "status");
    layout.statusBold = boolean(table, "status_bold", true);
    layout.passengers = rect(table, "passengers");
    layout.passengersCaption = requiredText(table, "passengers_caption", QStringLiteral(" в [layout]"));
    layout.directions = point(table, "directions");
    layout.go = point(table, "go");
    layout.again = point(table, "again");
    const std::vector<int> boat = numbers(table, "boat", 5, true);
    layout.boat = {boat[0], boat[1], boat[2], boat[3], boat[4], m_boatPicture};
    // Defaults to two more than the number of figures: four figures give 6.
    layout.boatImage = integer(table, "boat_image", int(d.figures.size()) + 2, 2, 99);
    for (std::size_t f = 0; f < m_listing.size(); ++f) {
        const FigureEntry &entry = m_entries[std::size_t(m_listing[f])];
        if (!entry.table->get("place"))
            refuse(entry.table, QStringLiteral("у фигуры «%1» нет «place», а [layout] его требует").arg(entry.name));
        const std::vector<int> place = numbers(*entry.table, "place", 5, true);
        layout.figures[f] = {place[0], place[1], place[2], place[3], place[4], entry.picture};
    }
}

// Plays no move: it only judges the starting banks by the puzzle's own losses, where an empty text
// means not lost. The fault lies in the puzzle as a whole, so no place is named.
void Loader::checkStart()
{
    const Banks start = startBanks(m_d->puzzle);
    const QString lost = failure(m_d->puzzle, start);
    if (!lost.isEmpty())
        refuse(nullptr, QStringLiteral("задача проиграна ещё до первой переправы: «%1»").arg(lost));
}

// Takes either the name of a built-in drawing or, when it ends in .svg, a file of the teacher's. A
// picture that is merely missing or unreadable costs a warning and gives an empty path; one that
// is too large, of another format or outside the folder refuses the puzzle.
QString Loader::picturePath(const toml::node *node, const QString &owner)
{
    if (!node)
        return QString();
    const QString name = textOf(*node, QStringLiteral("picture"), kMaxTextLength);
    if (!name.endsWith(u".svg", Qt::CaseInsensitive)) {
        // The pattern admits no dots or slashes, so a name can only mean a file directly in the
        // pictures resource.
        static const QRegularExpression drawing(QStringLiteral("^[a-z0-9_]+$"));
        const QString resource = QStringLiteral(":/pictures/%1.svg").arg(name);
        if (!drawing.match(name).hasMatch() || !QFile::exists(resource)) {
            m_d->warnings << QStringLiteral("%1:%2:%3: у программы нет рисунка «%4»; «%5» будет нарисован карточкой")
                                 .arg(m_path)
                                 .arg(node->source().begin.line)
                                 .arg(node->source().begin.column)
                                 .arg(name, owner);
            return QString();
        }
        return resource;
    }
    // A picture of the teacher's own stays inside the puzzle's folder.
    if (QDir::isAbsolutePath(name) || name.startsWith(u':') || name.contains(u'\\')
        || QDir::cleanPath(name).startsWith(u"..") || name.split(u'/').contains(u".."))
        refuse(node, QStringLiteral("рисунок должен лежать в папке задачи: путь «%1» ведёт из неё").arg(name));
    const QString path = QDir(m_folder).filePath(name);
    // Returns the empty path itself, so that a caller can warn and leave in one statement.
    const auto warn = [&](const QString &why) {
        m_d->warnings << QStringLiteral("%1:%2:%3: рисунок «%4» %5; «%6» будет нарисован карточкой")
                             .arg(m_path)
                             .arg(node->source().begin.line)
                             .arg(node->source().begin.column)
                             .arg(name, why, owner);
        return QString();
    };
    QFile file(path);
    if (!file.exists())
        return warn(QStringLiteral("не найден"));
    // Judged by the file's size before it is opened, so an oversized picture is never read.
    if (file.size() > kMaxPictureSize)
        refuse(node, QStringLiteral("рисунок «%1» больше %2 КиБ").arg(name).arg(kMaxPictureSize / 1024));
    if (!file.open(QIODevice::ReadOnly))
        return warn(QStringLiteral("не читается"));
    // Reads only as far as the first element, past any declaration and comments, so what follows
    // it is not checked here. A malformed file or one with no element ends the loop too and fails
    // the name check.
    QXmlStreamReader xml(&file);
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    if (xml.name() != u"svg")
        refuse(node, QStringLiteral("рисунок «%1» не в формате SVG").arg(name));
    // Made absolute so that the path does not depend on the current folder later.
    return QFileInfo(path).absoluteFilePath();
}

// Gives "river.toml:12:5: …" when the place is known and "river.toml: …" when it is not.
QString located(const QString &path, const FileError &error)
{
    if (error.line <= 0)
        return QStringLiteral("%1: %2").arg(path, error.message);
    return QStringLiteral("%1:%2:%3: %4").arg(path).arg(error.line).arg(error.column).arg(error.message);
}

} // namespace

// Goes from bytes to a definition, stopping at the first error. The definition is set only on
// success, so callers can test it to tell the outcome; warnings are handed over only together with
// it.
LoadResult parsePuzzle(const QByteArray &text, const QString &path, const QString &folder)
{
    LoadResult result;
    if (text.size() > kMaxPuzzleFileSize) {
        result.error = located(path, {0, 0, QStringLiteral("файл больше %1 КиБ").arg(kMaxPuzzleFileSize / 1024)});
        return result;
    }
    // An empty document is valid TOML and would otherwise be refused with a less helpful complaint
    // about the missing title.
    if (text.trimmed().isEmpty()) {
        result.error = located(path, {0, 0, QStringLiteral("файл пуст")});
        return result;
    }
    toml::parse_result parsed = toml::parse(std::string_view(text.constData(), std::size_t(text.size())));
    if (!parsed) {
        const toml::parse_error &error = parsed.error();
        // The TOML reader checks the encoding as it goes and knows where the first wrong byte is.
        const QString description = field(error.description());
        // Recognised by the words of the reader's description; if the library worded it
        // differently, the general message would be given instead.
        const QString message = description.contains(u"utf-8", Qt::CaseInsensitive)
            ? QStringLiteral("файл не в кодировке UTF-8: сохраните его как UTF-8")
            : QStringLiteral("ошибка в записи TOML (%1)").arg(description);
        result.error = located(path, {int(error.source().begin.line), int(error.source().begin.column), message});
        return result;
    }
    try {
        // The loader keeps pointers into parsed, so parsed has to outlive it; the finished
        // definition holds its own copies of the texts.
        Loader loader(path, folder);
        std::shared_ptr<PuzzleDefinition> definition = loader.load(parsed.table());
        // Copied before the move below, which leaves definition null.
        result.warnings = definition->warnings;
        result.definition = std::move(definition);
    } catch (const FileError &error) {
        result.error = located(path, error);
    }
    return result;
}

// Reads the file and hands it on with its own folder, made absolute, as the place to look for the
// puzzle's pictures.
LoadResult loadPuzzleFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LoadResult result;
        result.error = QStringLiteral("%1: файл не открывается (%2)").arg(path, file.errorString());
        return result;
    }
    // One byte past the limit is enough to know the file is too large.
    const QByteArray text = file.read(kMaxPuzzleFileSize + 1);
    return parsePuzzle(text, path, QFileInfo(path).absolutePath());
}

} // namespace velmiry
