// Stands in for the launcher in the soak test: saves one model table after another through the
// main window's own code, until the stop file appears. Each save i writes the table of licence
// "ソーク第<i>号" and prints that licence on its own line once the save has returned.
//   model_saver <folder holding Tessvik.ini> <stop file>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

#include "modeltable.h"
#include "platform/platform.h"
#include "uMain.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: model_saver <folder> <stop file>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) return 2;
    const QString stopFile = QString::fromLocal8Bit(argv[2]);

    platform::Platform desktop;
    TfrmMain window(desktop);
    try {
        for (int i = 0; !QFile::exists(stopFile); ++i) {
            const QString license = QStringLiteral("ソーク第%1号").arg(i);
            window.Models()->Clear();
            for (int unit = 1; unit <= 3; ++unit)
                window.Models()->Append(ModelRow{static_cast<quint16>(unit),
                                                 QStringLiteral("RIG-%1-%2").arg(i).arg(unit),
                                                 unit == 1 ? QStringLiteral("50W") : QString()});
            window.SaveModelTable(license);
            std::printf("%s\n", license.toUtf8().constData());
            std::fflush(stdout);
            // Far more often than any user saves, yet not so often that the file outgrows the test.
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "model_saver: %s\n", e.what());
        return 1;
    }
    // The toolkit's own allocations at exit are no concern of the soak; a leak report would only
    // fail the helper under the sanitizers.
    std::fflush(stdout);
    std::_Exit(0);
}
