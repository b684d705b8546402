/*
 * Reads back the version resource and the icon that the running test executable carries, using the
 * Windows API. The version checks find the program's own file, load its version block once and let
 * two tables look values up in it; the icon checks load from the module in memory instead.
 * Failures go through expect inside a runTable row, so a failed lookup ends its own row and the
 * next one still runs.
 */
#include "LayerCheck.h"
#include "WindowsLayerCases.h"

#include <windows.h>

#include <string>

namespace quenza::layercheck {

namespace {

// The returned length leaves out the terminator, so the string ends with the path. On failure the
// length is 0 and the path empty, which later shows up as "no version information".
std::wstring ownPath()
{
    wchar_t path[MAX_PATH * 2] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
    return std::wstring(path, length);
}

// Widens char by char without decoding, so the input must be ASCII: a UTF-8 letter of two bytes
// would become two wrong characters.
std::wstring wide(const std::string &ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

// The program's resource script is compiled into this test program as well: its file
// must carry the names, the version and the icon that Explorer shows for Quenza.
void versionInformation()
{
    struct Row {
        std::string name;
        std::wstring value;
    };
    const std::wstring version = wide(QUENZA_EXPECTED_VERSION);
    const std::vector<Row> rows = {
        {"ProductName", L"Quenza"},  {"CompanyName", L"Tavlin Works"}, {"FileDescription", L"Quenza"},
        {"ProductVersion", version}, {"FileVersion", version},         {"OriginalFilename", L"quenza.exe"},
    };
    const std::wstring path = ownPath();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::string block(size, '\0');
    // A size of 0 means there is no version resource, and the second call is then skipped.
    // VerQueryValueW hands out pointers into block, so block must outlive both tables and stay
    // unchanged.
    const bool read = size && GetFileVersionInfoW(path.c_str(), 0, size, block.data());
    runTable("versionInformation", rows, [&](const Row &row) {
        expect(read, "the file has no version information");
        if (!read)
            return;
        // Strings are looked up under one fixed language and code page key; a resource script that
        // files them under another key makes these rows fail as missing.
        const std::wstring key = L"\\StringFileInfo\\040904b0\\" + wide(row.name);
        wchar_t *value = nullptr;
        UINT length = 0;
        const bool found = VerQueryValueW(block.data(), key.c_str(), reinterpret_cast<void **>(&value), &length);
        expect(found, "missing");
        if (found)
            expect(std::wstring(value) == row.value, "reads " + utf8(value) + ", not " + utf8(row.value));
    });

    struct NumberRow {
        std::string name;
    };
    runTable("versionNumbers", std::vector<NumberRow>{{"file and product"}}, [&](const NumberRow &) {
        VS_FIXEDFILEINFO *fixed = nullptr;
        UINT length = 0;
        const bool found = read && VerQueryValueW(block.data(), L"\\", reinterpret_cast<void **>(&fixed), &length)
            && length >= sizeof(VS_FIXEDFILEINFO);
        expect(found, "no fixed version information");
        if (!found)
            return;
        // Each half holds two 16-bit parts: 0x00010002 and 0x00030000 read as "1.2.3". The fourth
        // part is left out here and only compared between file and product below.
        const std::string numbers = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "."
            + std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." + std::to_string(HIWORD(fixed->dwFileVersionLS));
        expect(numbers == QUENZA_EXPECTED_VERSION, "file version " + numbers);
        expect(fixed->dwProductVersionMS == fixed->dwFileVersionMS
                   && fixed->dwProductVersionLS == fixed->dwFileVersionLS,
               "the product version differs from the file version");
        expect(fixed->dwFileType == VFT_APP, "not marked as an application");
    });
}

// The icon at the sizes Explorer, the taskbar and the title bar ask for.
void applicationIcon()
{
    struct Row {
        std::string name;
        int side;
    };
    const std::vector<Row> rows = {{"small", 16}, {"taskbar", 32}, {"large", 48}, {"extra large", 256}};
    runTable("applicationIcon", rows, [](const Row &row) {
        // The icon is found by its string name, not a number. Without LR_SHARED the handle belongs
        // to the caller, hence DestroyIcon at the end.
        const HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), L"IDI_ICON1", IMAGE_ICON, row.side, row.side, 0);
        expect(icon != nullptr, "no icon of that size");
        if (!icon)
            return;
        ICONINFO info = {};
        const bool known = GetIconInfo(static_cast<HICON>(icon), &info);
        expect(known, "the icon cannot be read");
        if (known) {
            BITMAP bitmap = {};
            // A monochrome icon has no colour bitmap, and its mask is twice as high as the icon,
            // so only the width is compared.
            GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
            expect(bitmap.bmWidth == row.side, "drawn " + std::to_string(bitmap.bmWidth) + " px wide");
            // GetIconInfo makes copies of both bitmaps, which are freed here separately from the
            // icon.
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
        }
        DestroyIcon(static_cast<HICON>(icon));
    });
}

} // namespace

void runIdentityCases()
{
    versionInformation();
    applicationIcon();
}

} // namespace quenza::layercheck
