#pragma once

#include <QString>

#include <optional>

namespace quenza {

// A file's whole text when it can be read and is valid UTF-8; nothing otherwise.
std::optional<QString> readUtf8File(const QString &path);

} // namespace quenza
