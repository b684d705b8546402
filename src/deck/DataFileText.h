#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace quenza {

class KeyValueStore;

// The text of the data file as the deck reads and writes it: one JSON object whose
// members are the store's keys with their text values.
class DataFileText {
public:
    struct Entries {
        bool isJson = false;   // the text parsed as JSON
        bool isObject = false; // ... and its top level is an object
        // The top-level members in document order; none for a value that is not text.
        // A repeated name keeps its first place and takes the later value.
        std::vector<std::pair<QString, std::optional<QString>>> members;
    };

    // Reads the top-level members of UTF-8 text without building the document or copying
    // the text, so a file of many megabytes costs no more than one pass.
    static Entries read(QByteArrayView utf8);

    // The store as one compact JSON object, members in the store's key order.
    static QString write(const KeyValueStore &store);
};

} // namespace quenza
