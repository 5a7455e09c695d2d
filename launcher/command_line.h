#pragma once
// Orvane's command line: `orvane [FILE]`, as a file manager's "Open With" calls it, and the two
// questions a terminal user asks, --help and --version, answered without opening a window.
#include <QString>
#include <QStringList>

struct OrvaneCommand {
    enum Kind { Window, Help, Version, Wrong } kind = Window;
    QString file;     // Window: the file to convert at once, made absolute; empty for none
    QString problem;  // Wrong: what is wrong with the arguments
};

// The arguments after the program's name. "--" ends the options, so a file may begin with "-".
OrvaneCommand ParseOrvaneCommand(const QStringList& arguments, const QString& currentDir);
// True when the arguments ask for help or the version: those are answered before any window
// system is touched, so they work without a display.
bool AsksForTerminalAnswer(const QStringList& arguments);

QString OrvaneHelpText();
QString OrvaneVersionText(const QString& version);
