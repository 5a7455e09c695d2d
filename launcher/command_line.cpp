/*
 * Orvane's arguments read with Qt strings. main calls AsksForTerminalAnswer first, before any
 * display is opened, and then ParseOrvaneCommand, which turns the arguments into one
 * OrvaneCommand. The two text functions give what the terminal prints. Options are read until
 * "--"; after that, every argument is a file.
 */
#include "command_line.h"

#include <QCoreApplication>
#include <QDir>

namespace {

bool IsHelp(const QString& a) { return a == QLatin1String("-h") || a == QLatin1String("--help"); }
bool IsVersion(const QString& a) { return a == QLatin1String("-v") || a == QLatin1String("--version"); }

}  // namespace

// The scan stops at "--", so "orvane -- --help" names a file called --help and opens the window
// instead of printing help.
bool AsksForTerminalAnswer(const QStringList& arguments) {
    for (const QString& a : arguments) {
        if (a == QLatin1String("--")) return false;
        if (IsHelp(a) || IsVersion(a)) return true;
    }
    return false;
}

OrvaneCommand ParseOrvaneCommand(const QStringList& arguments, const QString& currentDir) {
    OrvaneCommand command;
    QStringList files;
    bool options = true;
    for (const QString& a : arguments) {
        if (options && a == QLatin1String("--")) {
            options = false;
        } else if (options && IsHelp(a)) {
            return {OrvaneCommand::Help, {}, {}};
        } else if (options && IsVersion(a)) {
            return {OrvaneCommand::Version, {}, {}};
        } else if (options && a.startsWith('-') && a.size() > 1) {
            // Options are taken in order, and the first that decides returns at once. A lone "-"
            // has size 1, so it is collected as a file, not refused as an option.
            return {OrvaneCommand::Wrong, {}, QCoreApplication::translate("CommandLine", "unknown option %1").arg(a)};
        } else {
            files << a;
        }
    }
    // Two names, as in "orvane a.zip b.zip", give Wrong. So does an empty argument (""), instead
    // of resolving to the current folder.
    if (files.size() > 1)
        return {OrvaneCommand::Wrong, {}, QCoreApplication::translate("CommandLine", "one file at a time, please")};
    if (files.size() == 1) {
        if (files[0].isEmpty())
            return {OrvaneCommand::Wrong, {}, QCoreApplication::translate("CommandLine", "the file name is empty")};
        // A relative name is resolved against currentDir and cleaned: "../x.zip" given in
        // /home/u/docs becomes /home/u/x.zip.
        command.file = QDir::cleanPath(QDir(currentDir).absoluteFilePath(files[0]));
    }
    return command;
}

QString OrvaneHelpText() {
    return QCoreApplication::translate(
        "CommandLine",
        "Usage: orvane [FILE]\n"
        "Opens the window for printing a saved radio licence e-application as a PDF.\n"
        "With FILE (a .zip or .xml application), the window opens with that file chosen and\n"
        "converts it at once, as Refer does.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "  -v, --version  show the version and exit\n");
}

QString OrvaneVersionText(const QString& version) { return QStringLiteral("Orvane %1\n").arg(version); }
