#include "messages.h"

#include <QMessageBox>

#include "qt_text.h"

namespace {

MessageHook& Hook() {
    static MessageHook hook;
    return hook;
}

// The lines as the core broke them, each kept whole: Qt would break Japanese between any two
// characters, and a path at its slashes, as soon as the text is wider than half the screen.
QString BoxText(const launcher::Notice& notice) {
    QStringList lines;
    for (const std::string& line : launcher::NoticeLines(notice)) lines << Q(line).toHtmlEscaped();
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

}  // namespace

std::unique_ptr<QMessageBox> NoticeBox(QWidget* parent, const launcher::Notice& notice) {
    bool error = notice.kind == launcher::NoticeKind::Error;
    auto box = std::make_unique<QMessageBox>(error ? QMessageBox::Critical : QMessageBox::Information, Q(notice.title),
                                             QString(), QMessageBox::Ok, parent);
    box->setTextFormat(Qt::RichText);
    box->setText(BoxText(notice));
    return box;
}

void ShowNotice(QWidget* parent, const launcher::Notice& notice) {
    if (Hook()) {
        bool error = notice.kind == launcher::NoticeKind::Error;
        Hook()(error ? MessageKind::Error : MessageKind::Confirm, Q(notice.title), Q(launcher::NoticeText(notice)));
        return;
    }
    NoticeBox(parent, notice)->exec();
}

bool AskOkCancel(QWidget* parent, const QString& title, const QString& text) {
    if (Hook()) return Hook()(MessageKind::Question, title, text);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

void SetMessageHook(MessageHook hook) { Hook() = std::move(hook); }
