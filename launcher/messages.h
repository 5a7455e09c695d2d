#pragma once
// The launcher's message boxes. Every handler that fails stops and shows its failure in the
// standard error box; notices about the converter or the PDF use the "確認" box. Tests replace
// the boxes with a hook so that nothing modal blocks them.
#include <QString>
#include <functional>
#include <stdexcept>

class QWidget;

// A failure that ends the running handler; its text goes to the standard error box.
struct LauncherError : std::runtime_error {
    explicit LauncherError(const QString& text) : std::runtime_error(text.toStdString()), text(text) {}
    QString text;
};

enum class MessageKind { Error, Confirm, Question };

// The error box's title: the executable's name up to its first ".", first character as it is,
// the rest in lower case.
QString ErrorBoxTitle(const QString& executableFileName);
// The error text with "." appended unless it already ends in a full stop.
QString ErrorBoxText(const QString& text);

void ShowErrorBox(QWidget* parent, const QString& text);
void ShowConfirmBox(QWidget* parent, const QString& text);
// OK / Cancel question; true for OK.
bool AskOkCancel(QWidget* parent, const QString& text);

// Test hook: receives every box instead of showing it (title and text as they would be shown);
// its result answers a question. An empty function restores the real boxes.
using MessageHook = std::function<bool(MessageKind, const QString& title, const QString& text)>;
void SetMessageHook(MessageHook hook);
