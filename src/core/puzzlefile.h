// A puzzle read from its file: the rules, the texts, the pictures and, where the file gives one, its window.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossing.h"
#include "printable.h"

#include <QByteArray>
#include <QFileInfo>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace velmiry {

// A figure's or the boat's picture: where it stands on each bank, its fixed top, its size, its drawing.
struct Place
{
    int leftX = 0;
    int rightX = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString picture; // a resource or file path of an SVG drawing; empty draws a card with the name

    constexpr int x(Bank bank) const { return bank == Bank::Left ? leftX : rightX; }
};

// Where a puzzle window puts its pictures and its common controls.
struct WindowLayout
{
    QString caption;
    QRect geometry; // screen position and client size
    QRect river;
    QRect memo;
    QPoint grid;
    QSize gridSize {395, 248};
    QString boatColumn; // header of the protocol's column 2
    std::array<int, 5> columnWidths {};
    QRect status;
    bool statusBold = true; // bold and word-wrapped, or regular on one line
    QRect passengers;
    QString passengersCaption;
    QPoint directions;
    QPoint go;
    QPoint again;
    std::vector<Place> figures; // in the puzzle's listing order
    Place boat;
    int boatImage = 0; // number in the boat picture's object name
};

// A built-in puzzle's place in the task menu and the object name of its window.
struct MenuEntry
{
    QString objectName;
    int button = 0; // object name Button<button>; the tab order follows the numbers
    int top = 0;
    int mark = 0; // object name Label<mark>
    int markTop = 0;
};

// Everything one puzzle file says. Not copyable: `puzzle` looks into the definition's own storage.
struct PuzzleDefinition
{
    PuzzleDefinition() = default;
    PuzzleDefinition(const PuzzleDefinition &) = delete;
    PuzzleDefinition &operator=(const PuzzleDefinition &) = delete;

    QString key; // the file's name without its folder and suffix
    QString path;
    QString title; // the short title of menus and lists
    QString statement;
    Puzzle puzzle;
    WindowLayout layout; // the file's own, or one made for its figures
    bool exactLayout = false; // whether the file gave the layout
    std::optional<MenuEntry> menu;
    std::vector<int> kinds; // per figure in listing order: figures of one kind are interchangeable
    QStringList warnings; // what the file got wrong without being refused (a missing picture)

    // Storage of the texts and tables `puzzle` looks into.
    std::vector<QString> itemTexts;
    std::vector<QStringView> items;
    std::vector<QString> names;
    std::vector<QString> listingLabels;
    std::vector<QString> boatLabels;
    std::vector<Figure> figures;
    QString boatName;
    QString aboard; // where a passenger is: the file's «aboard», or made from the boat's name
    QString separator;
    std::vector<MoveRule> rules;
    std::vector<Items> untickTable;
    std::vector<QString> lossMessages;
    std::vector<Loss> losses;
};

// A file is refused above this size before anything of it is parsed.
inline constexpr qint64 kMaxPuzzleFileSize = 64 * 1024;
// The most figures a puzzle may have: the search stays small and the window readable.
inline constexpr int kMaxFigures = 16;
// The largest picture file a puzzle may bring.
inline constexpr qint64 kMaxPictureSize = 512 * 1024;
// A drawing deeper or larger than this is not a figure's picture but an attempt to stall the program.
inline constexpr int kMaxPictureElements = 10000;
inline constexpr int kMaxPictureDepth = 64;

struct LoadResult
{
    std::shared_ptr<const PuzzleDefinition> definition; // null when the file is refused
    QString error; // "FILE:LINE:COLUMN: message" in Russian when refused
    QStringList warnings;
};

// What reading a file of a user's gave: its bytes, or why it was not read.
struct FileBytes
{
    QByteArray bytes;
    QString error; // empty when read; else the reason in Russian, without the path
};

// Reads a regular file of at most `limit` bytes, never waiting on a pipe, socket or device: its type
// and size are checked before it is opened, and no more than limit + 1 bytes are read.
FileBytes readRegularFile(const QString &path, qint64 limit);
// Why a file is not read, from its type alone and without opening it; empty when nothing stands in
// the way but perhaps its permissions.
QString unreadableReason(const QFileInfo &info);
// Reads a teacher's SVG picture at its canonical `path` and checks that drawing it reads nothing else:
// no DOCTYPE or entities, references only to its own parts or embedded images, bounded size and depth.
FileBytes readPictureFile(const QString &path);

// Reads and checks a puzzle file; pictures are looked up beside it.
LoadResult loadPuzzleFile(const QString &path);
// Checks the text of a puzzle file that claims to be `path`; `folder` is where its pictures are.
LoadResult parsePuzzle(const QByteArray &text, const QString &path, const QString &folder);

} // namespace velmiry
