/*
 * Collects failed checks for one table row at a time in shared state: beginRow names the row and
 * empties the list, expect adds to it, and endRow prints the verdict.
 */
#include "LayerCheck.h"

#include <windows.h>

#include <cstdio>

namespace quenza::layercheck {

namespace {

std::string currentTable;
std::string currentRow;
std::vector<std::string> rowFailures;
int failures = 0;

} // namespace

// A failed check does not stop the row, so one row can report several.
void expect(bool ok, const std::string &what)
{
    if (!ok)
        rowFailures.push_back(what);
}

bool runningUnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Wine's ntdll exports this function; the one in Windows does not.
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::string utf8(const std::wstring &text)
{
    // Measures first. With the length passed explicitly, no terminator is counted, and empty text
    // gives size 0.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

void beginRow(const char *table, const std::string &row)
{
    currentTable = table;
    currentRow = row;
    rowFailures.clear();
}

void endRow()
{
    if (rowFailures.empty()) {
        std::printf("PASS   %s(%s)\n", currentTable.c_str(), currentRow.c_str());
        return;
    }
    // Counts rows, not checks: three failures in one row add one.
    ++failures;
    std::printf("FAIL!  %s(%s)\n", currentTable.c_str(), currentRow.c_str());
    for (const std::string &failure : rowFailures)
        std::printf("       %s\n", failure.c_str());
}

int failedRows()
{
    return failures;
}

} // namespace quenza::layercheck
