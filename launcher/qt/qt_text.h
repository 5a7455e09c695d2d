#pragma once
// Text crosses between the core (UTF-8 std::string) and Qt (QString) only through these two.
#include <QString>
#include <string>
#include <string_view>

inline QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string U(const QString& text) { return text.toUtf8().toStdString(); }
