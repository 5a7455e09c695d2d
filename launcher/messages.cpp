/*
 * Shows the launcher's error, notice and OK/Cancel boxes. When SetMessageHook has stored a
 * function, that function gets each box's kind, title and text in place of the box.
 */
#include "messages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// A function-local static, created on first call and empty until SetMessageHook stores a function.
MessageHook& Hook() {
    static MessageHook hook;
    return hook;
}

}  // namespace

QString ErrorBoxTitle(const QString& executableFileName) {
    // Takes the name up to the first dot: "TOOL.EXE" gives "Tool", and ".exe" gives an empty
    // title.
    QString name = executableFileName.section('.', 0, 0);
    if (name.isEmpty()) return name;
    return name.left(1) + name.mid(1).toLower();
}

QString ErrorBoxText(const QString& text) {
    // U+3002 is the ideographic full stop, so a Japanese text gets no extra dot.
    if (text.endsWith('.') || text.endsWith(QChar(0x3002))) return text;
    return text + '.';
}

void ShowErrorBox(QWidget* parent, const QString& text) {
    QString title = ErrorBoxTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QString shown = ErrorBoxText(text);
    if (Hook()) {
        Hook()(MessageKind::Error, title, shown);
        return;
    }
    QMessageBox::critical(parent, title, shown, QMessageBox::Ok);
}

void ShowConfirmBox(QWidget* parent, const QString& text) {
    const QString title = QStringLiteral("確認");
    if (Hook()) {
        Hook()(MessageKind::Confirm, title, text);
        return;
    }
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool AskOkCancel(QWidget* parent, const QString& text) {
    const QString title = QStringLiteral("確認");
    if (Hook()) return Hook()(MessageKind::Question, title, text);
    // Any result but OK, such as closing the box, answers false.
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

void SetMessageHook(MessageHook hook) { Hook() = std::move(hook); }
