#pragma once
// Texts of the data store are UTF-8 std::strings; widgets take QStrings.

#include <QString>

#include <string>

inline QString Text(const std::string& text) { return QString::fromStdString(text); }
