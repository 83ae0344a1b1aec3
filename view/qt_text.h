#pragma once
// Texts of the data store are UTF-8 std::strings; widgets take QStrings.

#include <QString>

#include <string>

inline QString Text(const std::string& text) { return QString::fromStdString(text); }

// A catalogue text with %1, %2 and %3 filled in.
inline QString Filled(const std::string& text, const QString& first, const QString& second = {},
                      const QString& third = {}) {
    QString filled = Text(text);
    filled.replace(QStringLiteral("%1"), first);
    filled.replace(QStringLiteral("%2"), second);
    filled.replace(QStringLiteral("%3"), third);
    return filled;
}
