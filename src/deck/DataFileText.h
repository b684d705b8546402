#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace quenza {

// The text of the data file as the deck reads it: one JSON object whose members are the
// store's keys with their text values. DataFileContents writes it.
class DataFileText {
public:
    struct Entries {
        bool isJson = false;   // the text parsed as JSON
        bool isObject = false; // ... and its top level is an object
        // ... every member of it is text and no name repeats: the members are all the
        // text holds.
        bool onlyDistinctTextMembers = false;
        // The top-level members in document order, text values in UTF-8; none for a
        // value that is not text. A repeated name keeps its first place and takes the
        // later value.
        std::vector<std::pair<QString, std::optional<QByteArray>>> members;
    };

    // Reads the top-level members of UTF-8 text without building the document, so a
    // file of many megabytes costs one pass and one copy of its values.
    static Entries read(QByteArrayView utf8);
};

} // namespace quenza
