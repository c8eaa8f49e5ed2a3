// The bad inputs a shared folder may hold, planted by the tests, each with what the program says of it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmiry::test {

// A small good puzzle the bad inputs are made from; PICTURE stands for a picture line.
extern const QByteArray kPuzzle;

// The small puzzle without a picture, with `from` replaced by `to`.
QByteArray puzzleWith(const QByteArray &from, const QByteArray &to);

// The small puzzle whose cat is drawn by `picture`.
QByteArray puzzleWithPicture(const QByteArray &picture);

// Writes `bytes` as the whole file at `path`; a test that cannot write stops.
void writeFile(const QString &path, const QByteArray &bytes);

// Adds to the current `_data` table a row for each bad input, with the columns
// kind (QString, for plantInput), exitCode (int, of --check), says (QString, the complaint after
// the file's name; empty: none) and prints (QString, the report of the puzzles read; empty: none).
void addBadInputs();

// Makes the bad input of a row's kind in `folder` and gives the puzzle files to read. A file that
// lies outside the puzzle's folder goes to `outside`, which must not be within `folder`.
QStringList plantInput(const QString &kind, const QString &folder, const QString &outside);

} // namespace velmiry::test
