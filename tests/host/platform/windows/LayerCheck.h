#pragma once

// The table runner of the Windows layer's test program, which builds without Qt: every
// case is a named row of a table, run by one function; a failed check prints the table,
// the row and what was wrong, and the program then ends with a failure code.

#include <string>
#include <vector>

namespace quenza::layercheck {

// Records a failure of the row being run when `ok` is false.
void expect(bool ok, const std::string &what);

// Wine's own marker: ntdll exports wine_get_version, Windows' ntdll does not.
bool runningUnderWine();

// UTF-8 text of a wide string, for the messages.
std::string utf8(const std::wstring &text);

// The runner's state: rows are begun and ended by runTable; main reports the failed ones.
void beginRow(const char *table, const std::string &row);
void endRow();
int failedRows();

// Runs `body` for every row (each with a `name` member), printing one line per row.
template <typename Row, typename Body>
void runTable(const char *table, const std::vector<Row> &rows, Body body)
{
    for (const Row &row : rows) {
        beginRow(table, row.name);
        body(row);
        endRow();
    }
}

} // namespace quenza::layercheck
