/*
 * Turns the launcher's failures into texts for the user, each passed through
 * QCoreApplication::translate in the "Reports" context. A converter error joins its number and
 * message with a line of advice for the numbers 1 to 7. A save failure joins what was being saved,
 * the path and a reason, which is picked from a few errno values of the generic category or else
 * taken from the exception's own message.
 */
#include "reports.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace {

// Any number outside 1 to 7 gets an empty text, which the caller takes to mean there is no advice.
QString ErrorAdvice(int number) {
    switch (number) {
    case 1:
        return QCoreApplication::translate(
            "Reports", "The converter was not given a file it understood: choose the file again with Refer.");
    case 2:
        return QCoreApplication::translate(
            "Reports",
            "Only a file whose name ends in lower-case .zip or .xml can be converted: rename the file, or "
            "choose the saved application with Refer.");
    case 3:
        return QCoreApplication::translate(
            "Reports", "The file does not exist: check its name and folder, or choose it with Refer.");
    case 4:
        return QCoreApplication::translate(
            "Reports",
            "The PDF could not be written: it may be open in another program (close it there), or its "
            "folder is not writable (keep the application in your Documents folder, or untick Output PDF "
            "file).");
    case 5:
        return QCoreApplication::translate(
            "Reports",
            "The file is not a saved application, or it is damaged: save it again from the e-application "
            "service. If every file ends in this error, Tessvik.ini may have lost its code tables.");
    case 6:
        return QCoreApplication::translate(
            "Reports",
            "The ZIP archive holds no shinsei.xml: choose the archive exactly as the service saved it, or "
            "unpack it and choose its shinsei.xml.");
    case 7:
        return QCoreApplication::translate("Reports",
                                           "Tessvik.ini could not be read: check that it is a readable text file.");
    }
    return {};
}

QString Reason(const std::exception& failure) {
    // The decoding failure is checked first, since it carries no error code.
    if (dynamic_cast<const UndecodableSettingsError*>(&failure))
        return QCoreApplication::translate(
            "Reports", "The file is neither UTF-8 nor CP932 text, so the window leaves it untouched.");
    const auto* system = dynamic_cast<const std::system_error*>(&failure);
    // Only generic-category codes are read as errno values; an error of any other category, or an
    // exception with no code, gets 0 and falls to the system's own message.
    int code = system && system->code().category() == std::generic_category() ? system->code().value() : 0;
    switch (code) {
    case EACCES:
    case EPERM: return QCoreApplication::translate("Reports", "The file or its folder is read-only or protected.");
    case EROFS: return QCoreApplication::translate("Reports", "The disk is read-only.");
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return QCoreApplication::translate("Reports", "The disk is full.");
    }
    return QCoreApplication::translate("Reports", "The system reported: %1.")
        .arg(QString::fromLocal8Bit(failure.what()));
}

}  // namespace

QString ConverterErrorText(const QString& number, const QString& message) {
    bool ok = false;
    // Surrounding spaces are trimmed before parsing, so " 0005 " gives 5; text that is not a
    // number leaves `ok` false, and the message is then shown alone, with no "Error" prefix and no
    // advice.
    int n = number.trimmed().toInt(&ok);
    QString text = ok ? QCoreApplication::translate("Reports", "Error %1: %2").arg(n).arg(message) : message;
    QString advice = ok ? ErrorAdvice(n) : QString();
    // The advice starts a new line and is joined to the message with a full stop when one is
    // missing, so "Bad file" becomes "Error 5: Bad file." followed by the advice.
    if (!advice.isEmpty()) text += (text.endsWith('.') ? "\n" : ".\n") + advice;
    return text;
}

QString ConverterExitText(int exitCode, const QString& errorOutput) {
    QString text = QCoreApplication::translate(
                       "Reports",
                       "The converter ended with code %1 and could not record its result: the settings file "
                       "could not be written (or read), so nothing is shown for this conversion.")
                       .arg(exitCode);
    QString said = errorOutput.trimmed();
    // The converter's standard error is added only when something is left after trimming.
    if (!said.isEmpty()) text += '\n' + said;
    return text;
}

QString ConverterCrashText() {
    return QCoreApplication::translate("Reports",
                                       "The converter stopped abnormally; nothing is shown for this conversion.");
}

QString UndecodableSettingsText(const QString& path) {
    return QCoreApplication::translate(
               "Reports",
               "%1 is neither UTF-8 nor CP932 text. The window leaves it untouched and does not remember its "
               "position, the chosen file or model tables until the file is repaired or removed.")
        .arg(path);
}

QString SaveFailureText(const QString& what, const QString& path, const std::exception& failure) {
    // The text has three lines: what failed, the path, then the reason.
    return what + '\n' + path + '\n' + Reason(failure);
}

QString ModelTableSaveFailureText(const QString& path, const std::exception& failure) {
    // The text says the edits are still there and that Ok can be pressed again.
    return SaveFailureText(
        QCoreApplication::translate("Reports",
                                    "The model table could not be saved; your changes are still in the table. Make the "
                                    "file writable or free some space and press Ok again, or press Cancel to discard "
                                    "them."),
        path, failure);
}

QString WindowStateSaveFailureText(const QString& path, const std::exception& failure) {
    return SaveFailureText(
        QCoreApplication::translate("Reports", "The window's position and the chosen file could not be saved."), path,
        failure);
}
