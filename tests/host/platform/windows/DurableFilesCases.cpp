#include "LayerCheck.h"
#include "WindowsLayerCases.h"

#include "host/platform/DurableFiles.h"
#include "host/platform/WindowsErrorText.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace quenza::layercheck {

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool plainText(const std::string &message)
{
    return !message.empty() && message.back() != '\n' && message.back() != '\r' && message.back() != ' ';
}

// A folder of its own under %TEMP%, named in three scripts, as a user's data folder can be.
fs::path makeScratchFolder()
{
    const fs::path folder = fs::temp_directory_path() / fs::path(L"quenza-\u8cc7\u6599-\u30c7\u30fc\u30bf-\u00e9");
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    return folder;
}

// The data file is written to a temporary file and moved over the old one: bytes must
// arrive unchanged (no text-mode line ends), a shorter file must not keep the old tail,
// and a failure must come back as the system's message.
void durableFiles()
{
    struct Row {
        std::string name;
        std::wstring target;  // file name in the scratch folder
        std::string existing; // its bytes before the row; empty: no file
        std::string leftover; // bytes of a temporary file a crash left behind; empty: none
        std::string written;  // what the temporary file gets, then moved over the target
        bool missingFolder;   // the temporary file and the target lie in a folder that does not exist
    };
    const std::vector<Row> rows = {
        {"new file, non-ASCII name", L"local-storage-\u8a2d\u5b9a.json", "", "",
         std::string("{\"k\":\"\xe5\x80\xbc\"}\r\n\n\0z", 16), false},
        {"replaces a longer file", L"local-storage.json", std::string(4096, 'x'), "", "{}", false},
        {"longer temporary file left by a crash", L"local-storage.json", "old", std::string(4096, 'x'), "{}", false},
        {"empty data", L"local-storage.json", "old", "", "", false},
        {"folder missing", L"local-storage.json", "", "", "{}", true},
    };
    const fs::path scratch = makeScratchFolder();
    runTable("durableFiles", rows, [&](const Row &row) {
        const fs::path folder = row.missingFolder ? scratch / L"not-there" : scratch;
        const fs::path target = folder / row.target;
        const fs::path temporary = fs::path(target).concat(L".tmp");
        if (!row.existing.empty())
            std::ofstream(target, std::ios::binary) << row.existing;
        if (!row.leftover.empty())
            std::ofstream(temporary, std::ios::binary) << row.leftover;

        std::error_code error;
        if (row.missingFolder) {
            const fs::path present = scratch / L"present.tmp";
            std::ofstream(present, std::ios::binary) << row.written;
            const std::string writeError = platform::writeFileDurably(temporary, row.written);
            const std::string moveError = platform::replaceFileAtomically(present, target);
            expect(plainText(writeError), "writing gave no plain message: '" + writeError + "'");
            expect(plainText(moveError), "moving gave no plain message: '" + moveError + "'");
            expect(!fs::exists(folder, error), "a folder was made");
            expect(fs::exists(present, error), "the file that could not move is gone");
            fs::remove(present, error);
            return;
        }
        const std::string writeError = platform::writeFileDurably(temporary, row.written);
        const std::string moveError = platform::replaceFileAtomically(temporary, target);
        expect(writeError.empty(), "write failed: " + writeError);
        expect(moveError.empty(), "move failed: " + moveError);
        expect(contents(target) == row.written, "the target's bytes differ");
        expect(!fs::exists(temporary, error), "the temporary file is left behind");
        fs::remove(target, error);
    });
    std::error_code error;
    fs::remove_all(scratch, error);
}

// Failures carry the system's message; a code it has no text for still says something.
void errorTexts()
{
    struct Row {
        std::string name;
        unsigned long code;
        std::string expected; // empty: any plain text
    };
    const std::vector<Row> rows = {
        {"Win32 error", ERROR_ACCESS_DENIED, ""},
        {"HRESULT", static_cast<unsigned long>(E_ACCESSDENIED), ""},
        {"no such message", 0x2000abcdul, "Windows error 536914893"},
    };
    runTable("windowsErrorText", rows, [](const Row &row) {
        const std::string text = platform::windowsErrorText(row.code);
        expect(plainText(text), "not a plain message: '" + text + "'");
        if (!row.expected.empty())
            expect(text == row.expected, "got '" + text + "'");
    });
}

} // namespace

void runDurableFileCases()
{
    durableFiles();
    errorTexts();
}

} // namespace quenza::layercheck
