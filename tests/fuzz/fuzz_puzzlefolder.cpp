// Fuzz target: a puzzle file with its picture in a folder of their own, read the way the program reads them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "playthrough.h"
#include "puzzlefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// Where the input is cut into the puzzle and its picture «кот.svg»; without it, all is the puzzle.
constexpr char kPictureMark[] = "\n#~~picture~~\n";

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype mark = input.indexOf(kPictureMark);
    const QString puzzle = folder.filePath(QStringLiteral("задача.toml"));
    const QString picture = folder.filePath(QStringLiteral("кот.svg"));
    write(puzzle, mark < 0 ? input : input.left(mark));
    write(picture, mark < 0 ? QByteArray() : input.mid(mark + qsizetype(sizeof kPictureMark) - 1));
    const velmiry::LoadResult result = velmiry::loadPuzzleFile(puzzle);
    if (!result.definition) {
        if (result.error.isEmpty())
            __builtin_trap();
        return 0;
    }
    // A picture the loader accepted is read again as a window would draw it, and must pass again.
    const velmiry::PuzzleDefinition &definition = *result.definition;
    for (const velmiry::Place &place : definition.layout.figures)
        if (!place.picture.isEmpty() && !place.picture.startsWith(u':')
            && !velmiry::readPictureFile(place.picture).error.isEmpty())
            __builtin_trap();
    velmiry::fuzz::playThrough(definition.puzzle);
    return 0;
}
