// The program's own command-line options, read before any window or display is needed.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmiry {

// What the command line asks for; Qt's own options are left for QApplication.
struct CommandLine
{
    enum class Action { Run, ShowVersion, ShowHelp, Refuse, Check, DrawMap };

    Action action = Action::Run;
    std::optional<double> scale; // --scale, already checked to lie in the allowed range
    bool teacher = false; // --teacher: every map whole from the start
    QString refusal; // why the command line was refused, for standard error
    QStringList checkFiles; // --check: the puzzle files to check, with no window
    QString puzzleFile; // --puzzle: a puzzle file to open at once
    // --map PUZZLE --output FILE [--kinds] [--shortest]: a map drawn to a file, with no window.
    QString mapPuzzle;
    QString mapOutput;
    bool mapKinds = false;
    bool mapShortest = false;
};

inline constexpr double kMinimumScale = 0.5;
inline constexpr double kMaximumScale = 4.0;

// Reads the arguments after the program name; the first request to stop (help, version, an error) wins.
CommandLine parseCommandLine(const QStringList &arguments);

// The text --version prints.
QString versionText();
// The short Russian help --help prints.
QString helpText();

// Answers --version, --help and errors on the terminal and sets the scale for Qt; returns the exit
// code when the program must stop here, before QApplication exists.
std::optional<int> handleCommandLine(int argc, char *argv[]);

// Whether the command line handleCommandLine read asked for the teacher's maps.
bool teacherMode();
// The puzzle file --puzzle named, empty when none.
QString puzzleFileToOpen();

} // namespace velmiry
