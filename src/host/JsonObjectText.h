#pragma once

#include <QByteArray>

namespace quenza {

// Classifies UTF-8 text as a JSON object, other JSON, or not JSON at all, without
// building the document: the data file can be megabytes and is checked on every save.
class JsonObjectText {
public:
    enum class Verdict { Object, NotObject, NotJson };
    static Verdict check(const QByteArray &utf8);
};

} // namespace quenza
