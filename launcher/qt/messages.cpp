#include "messages.h"

#include <QMessageBox>

#include "qt_text.h"

namespace {

MessageHook& Hook() {
    static MessageHook hook;
    return hook;
}

}  // namespace

void ShowNotice(QWidget* parent, const launcher::Notice& notice) {
    bool error = notice.kind == launcher::NoticeKind::Error;
    QString title = Q(notice.title), text = Q(notice.text);
    if (Hook()) {
        Hook()(error ? MessageKind::Error : MessageKind::Confirm, title, text);
        return;
    }
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool AskOkCancel(QWidget* parent, const QString& title, const QString& text) {
    if (Hook()) return Hook()(MessageKind::Question, title, text);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

void SetMessageHook(MessageHook hook) { Hook() = std::move(hook); }
