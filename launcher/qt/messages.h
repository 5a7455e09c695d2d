#pragma once
// The message boxes of the Qt window: the core's notices, and the one question the model table
// asks. Tests replace the boxes with a hook so that nothing modal blocks them.
#include <QString>
#include <functional>

#include "notices.h"

class QWidget;

enum class MessageKind { Error, Confirm, Question };

void ShowNotice(QWidget* parent, const launcher::Notice& notice);
// OK / Cancel question; true for OK.
bool AskOkCancel(QWidget* parent, const QString& title, const QString& text);

// Test hook: receives every box instead of showing it (title and text as they would be shown);
// its result answers a question. An empty function restores the real boxes.
using MessageHook = std::function<bool(MessageKind, const QString& title, const QString& text)>;
void SetMessageHook(MessageHook hook);
