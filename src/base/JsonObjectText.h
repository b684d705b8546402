#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace quenza {

// Classifies UTF-8 text as a JSON object, other JSON, or not JSON at all, without
// building the document: the data file can be megabytes and is checked on every save.
// Accepts what nlohmann::json accepts, including its refusal of unpaired surrogate
// escapes and its skipping of a leading byte-order mark, with two differences: a NUL
// byte, which that parser takes for the end of the text, is refused wherever it stands,
// and a number too large for a double, which it refuses, is taken (JavaScript reads it
// as Infinity).
class JsonObjectText {
public:
    enum class Verdict { Object, NotObject, NotJson };
    // The bytes must be valid UTF-8 (they come from a QString or a strict decode);
    // only their JSON structure is checked.
    // onlyTextMembers, when given, tells whether every member of a top-level object
    // is a string (the only values the restore step takes); a repeated name counts
    // each time it is written, so a value the restore skips is seen even where a
    // later text under the same name wins.
    static Verdict check(QByteArrayView utf8, bool *onlyTextMembers = nullptr);

    // One member of the top-level object, as views into the checked text.
    struct Member {
        QByteArrayView name;  // between its quotes, escapes as written
        QByteArrayView value; // a string's text between its quotes, escapes as written; else the value's text
        bool valueIsString = false;
    };
    // check(), which also lists the top-level members of an object in document order
    // (none for any other verdict), in the same single pass.
    static Verdict members(QByteArrayView utf8, std::vector<Member> &members);

    // The text of a string's contents as check() accepted them (Member::name, or
    // Member::value when valueIsString): escapes resolved, UTF-8 decoded.
    static QString unescape(QByteArrayView written);
    // The same contents in UTF-8, as the store keeps values: a text without escapes is
    // copied as it is.
    static QByteArray unescapeUtf8(QByteArrayView written);
};

} // namespace quenza
