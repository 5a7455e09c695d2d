#pragma once
// The message boxes of the Qt window: the core's notices, and the one question the model table
// asks. A notice shows in the lines the core breaks it into, in the window's face (the
// application's font, DesignFont). Tests replace the boxes with a hook so that nothing modal
// blocks them.
#include <QString>
#include <functional>
#include <memory>

#include "notices.h"

class QMessageBox;
class QWidget;

enum class MessageKind { Error, Confirm, Question };

void ShowNotice(QWidget* parent, const launcher::Notice& notice);
// OK / Cancel question; true for OK.
bool AskOkCancel(QWidget* parent, const QString& title, const QString& text);

// The box ShowNotice shows, not yet shown.
std::unique_ptr<QMessageBox> NoticeBox(QWidget* parent, const launcher::Notice& notice);

// Test hook: receives every box instead of showing it (title and the notice's whole text); its
// result answers a question. An empty function restores the real boxes.
using MessageHook = std::function<bool(MessageKind, const QString& title, const QString& text)>;
void SetMessageHook(MessageHook hook);
