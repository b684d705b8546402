#pragma once

#include <QByteArray>

namespace quenza {

// Classifies UTF-8 text as a JSON object, other JSON, or not JSON at all, without
// building the document: the data file can be megabytes and is checked on every save.
// Accepts exactly what the restore step's parser accepts (nlohmann::json), including
// its refusal of unpaired surrogate escapes and its skipping of a leading byte-order
// mark, so a file that passes here never fails to restore.
class JsonObjectText {
public:
    enum class Verdict { Object, NotObject, NotJson };
    // The bytes must be valid UTF-8 (they come from a QString or a strict decode);
    // only their JSON structure is checked.
    // onlyTextMembers, when given, tells whether every member of a top-level object
    // is a string (the only values the restore step takes).
    static Verdict check(const QByteArray &utf8, bool *onlyTextMembers = nullptr);
};

} // namespace quenza
