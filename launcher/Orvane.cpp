// The launcher Orvane: one window from which the user picks a saved application, converts it
// with Tessvik, views the PDF and keeps the licence's model table.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "platform/platform.h"
#include "uMain.h"

namespace {

// ORVANE_QUIT_WHEN_SHOWN=1 ends the launcher as soon as its window has painted once, printing the
// time it took; the start-up benchmark uses it.
class QuitWhenShown : public QObject {
public:
    explicit QuitWhenShown(const QElapsedTimer& clock) : clock_(clock) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            std::printf("shown_ms=%lld\n", static_cast<long long>(clock_.elapsed()));
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& clock_;
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    platform::Platform desktop;
    TfrmMain frmMain(desktop);
    QuitWhenShown benchHook(clock);
    if (qEnvironmentVariableIntValue("ORVANE_QUIT_WHEN_SHOWN") == 1) frmMain.installEventFilter(&benchHook);
    frmMain.show();
    return app.exec();
}
