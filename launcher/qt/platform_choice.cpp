#include "platform_choice.h"

QString PreferredPlatform(const QStringList& arguments, const QString& qpaPlatform, const QString& display) {
    if (!qpaPlatform.isEmpty() || display.isEmpty()) return {};
    for (const QString& a : arguments.mid(1)) {
        if (a == QLatin1String("--")) break;
        // Qt takes its options with one dash or two, the value after a blank or an "=".
        if (a == QLatin1String("-platform") || a == QLatin1String("--platform") ||
            a.startsWith(QLatin1String("-platform=")) || a.startsWith(QLatin1String("--platform=")))
            return {};
    }
    return QStringLiteral("xcb;wayland");  // Wayland still, should the X server not answer
}
