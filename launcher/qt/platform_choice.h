#pragma once
// Which of Qt's window systems Orvane asks for. The window's placement, its title-bar hints and the
// sweep of viewer windows are X11 features: on a Wayland desktop that also offers an X display
// (XWayland), X11 is taken unless the user chose a platform (QT_QPA_PLATFORM or -platform).
#include <QString>
#include <QStringList>

// "xcb;wayland" when X11 is to be asked for (Wayland after it), empty to leave Qt's own choice. `arguments` are the
// program's own, its name first.
QString PreferredPlatform(const QStringList& arguments, const QString& qpaPlatform, const QString& display);
