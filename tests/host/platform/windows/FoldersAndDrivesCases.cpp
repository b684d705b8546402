#include "LayerCheck.h"
#include "WindowsLayerCases.h"

#include "host/platform/DriveLetters.h"
#include "host/platform/PlatformFolders.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <iterator>

namespace quenza::layercheck {

namespace {

std::wstring lowered(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return wchar_t(std::towlower(c)); });
    return text;
}

std::wstring environmentVariable(const wchar_t *name)
{
    wchar_t buffer[MAX_PATH * 2] = {};
    const DWORD length = GetEnvironmentVariableW(name, buffer, DWORD(std::size(buffer)));
    return length && length < std::size(buffer) ? std::wstring(buffer, length) : std::wstring();
}

// The data file's second home: the user's roaming folder, which %APPDATA% also names.
void roamingFolder()
{
    struct Row {
        std::string name;
    };
    runTable("roamingAppDataFolder", std::vector<Row>{{"as the system names it"}}, [](const Row &) {
        const platform::FolderLookup lookup = platform::roamingAppDataFolder();
        expect(lookup.error.empty(), "lookup failed: " + lookup.error);
        expect(lookup.path.is_absolute(), "not an absolute path: " + utf8(lookup.path.wstring()));
        std::error_code error;
        expect(std::filesystem::is_directory(lookup.path, error), "not a folder: " + utf8(lookup.path.wstring()));
        const std::wstring appData = environmentVariable(L"APPDATA");
        expect(!appData.empty(), "APPDATA is not set");
        expect(lowered(lookup.path.wstring()) == lowered(appData),
               "differs from APPDATA: " + utf8(lookup.path.wstring()) + " vs " + utf8(appData));
    });
}

// A letter none of C to Z uses yet, searched from the end where drives are rare.
char freeDriveLetter()
{
    const DWORD present = GetLogicalDrives();
    for (char letter = 'Y'; letter > 'C'; --letter) {
        if (!(present & (DWORD(1) << (letter - 'A'))))
            return letter;
    }
    return 0;
}

struct DriveRow {
    std::string name;
    char mapped; // a letter substituted for the temporary folder during the row; 0: none
    bool listed; // whether the mapped letter must be in the list
};

// The model locator searches the listed drives only: every drive from C to Z must be
// there, including one that appears while the program runs, and never A or B.
void driveList()
{
    const std::vector<DriveRow> rows = {
        {"as the system has them", 0, false},
        {"a drive substituted while running", freeDriveLetter(), true},
        {"a floppy letter", 'B', false},
    };
    wchar_t temporary[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temporary);
    wchar_t windows[MAX_PATH] = {};
    GetSystemWindowsDirectoryW(windows, MAX_PATH);
    const char systemDrive = char(std::towupper(windows[0]));

    runTable("driveLetters", rows, [&](const DriveRow &row) {
        const bool wasPresent = row.mapped && (GetLogicalDrives() & (DWORD(1) << (row.mapped - 'A')));
        const std::wstring device = row.mapped ? std::wstring{wchar_t(row.mapped), L':'} : std::wstring();
        if (row.mapped && !wasPresent)
            expect(DefineDosDeviceW(0, device.c_str(), temporary) != 0, "could not substitute the drive");

        const std::string letters = platform::driveLetters();
        expect(letters.find(systemDrive) != std::string::npos, "the system drive is missing: " + letters);
        expect(std::is_sorted(letters.begin(), letters.end())
                   && std::adjacent_find(letters.begin(), letters.end()) == letters.end(),
               "not in alphabetical order, once each: " + letters);
        expect(std::all_of(letters.begin(), letters.end(), [](char c) { return c >= 'C' && c <= 'Z'; }),
               "a letter outside C to Z: " + letters);
        if (row.mapped) {
            expect((letters.find(row.mapped) != std::string::npos) == row.listed,
                   std::string(row.listed ? "missing: " : "listed: ") + row.mapped + " in " + letters);
        }

        if (row.mapped && !wasPresent)
            DefineDosDeviceW(DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE, device.c_str(), temporary);
    });
}

} // namespace

void runFolderAndDriveCases()
{
    roamingFolder();
    driveList();
}

} // namespace quenza::layercheck
