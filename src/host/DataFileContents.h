#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace quenza {

// What one save puts in the data file: the store's entries as they stood when the save
// was asked for. Keys and values are Qt's shared buffers, so taking them copies no text
// and later changes to the store leave them as they were; the file's text is made from
// them where it is written, on the writer's thread, so the window never waits for it.
class DataFileContents {
public:
    // A key and its value in UTF-8.
    using Entry = std::pair<QString, QByteArray>;

    DataFileContents() = default;
    explicit DataFileContents(std::vector<Entry> entries) : m_entries(std::move(entries)) {}

    const std::vector<Entry> &entries() const { return m_entries; }

    // One compact JSON object, the entries as its members in order, their values as JSON
    // strings: quotes, backslashes and control characters escaped, everything else
    // (non-ASCII included) as it is. Written straight to UTF-8.
    QByteArray toJson() const;

private:
    std::vector<Entry> m_entries;
};

} // namespace quenza
