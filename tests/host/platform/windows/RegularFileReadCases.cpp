#include "LayerCheck.h"
#include "WindowsLayerCases.h"

#include "host/platform/RegularFileRead.h"

#include <windows.h>

#include <filesystem>
#include <fstream>

namespace quenza::layercheck {

namespace {

namespace fs = std::filesystem;
using Outcome = platform::RegularFileRead::Outcome;

// Files that a model names are read only when they are files on a disk, and never past
// the limit; a pipe or a device is refused at once, without a read that could wait.
void regularFileReads()
{
    struct Row {
        std::string name;
        std::wstring path; // in the scratch folder, or a device or pipe path (\\.\...)
        std::string bytes; // written to the file first when not empty
        std::size_t limit; // maxBytes
        Outcome outcome;
    };
    const fs::path scratch = fs::temp_directory_path() / L"quenza-regular-\u30d5\u30a1\u30a4\u30eb";
    std::error_code error;
    fs::remove_all(scratch, error);
    fs::create_directories(scratch / L"folder.png", error);
    const std::wstring pipe = L"\\\\.\\pipe\\quenza-regular-file-read-" + std::to_wstring(GetCurrentProcessId());
    // A server that never writes: a read from its client end would wait for good.
    const HANDLE server = CreateNamedPipeW(pipe.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096,
                                           0, nullptr);
    expect(server != INVALID_HANDLE_VALUE, "could not make the pipe");

    const std::vector<Row> rows = {
        {"a file within the limit", L"icon.png", "\x89PNG\r\n\x1a\n", 8, Outcome::Read},
        {"an empty file", L"empty.png", "", 8, Outcome::Read},
        {"a file one byte over the limit", L"large.png", "123456789", 8, Outcome::TooLarge},
        {"a folder", L"folder.png", "", 8, Outcome::CannotOpen},
        {"a missing file", L"missing.png", "", 8, Outcome::CannotOpen},
        {"the null device", L"\\\\.\\NUL", "", 8, Outcome::NotRegular},
        {"a pipe nobody writes to", pipe, "", 8, Outcome::NotRegular},
    };
    runTable("readRegularFile", rows, [&](const Row &row) {
        const fs::path path = row.path.rfind(L"\\\\", 0) == 0 ? fs::path(row.path) : scratch / row.path;
        if (row.outcome == Outcome::Read || row.outcome == Outcome::TooLarge)
            std::ofstream(path, std::ios::binary) << row.bytes;
        const platform::RegularFileRead read = platform::readRegularFile(path, row.limit);
        expect(read.outcome == row.outcome,
               "outcome " + std::to_string(int(read.outcome)) + ", expected " + std::to_string(int(row.outcome)));
        if (row.outcome == Outcome::Read)
            expect(read.bytes == row.bytes, "the bytes differ");
        else
            expect(read.bytes.empty(), "bytes came back");
    });
    if (server != INVALID_HANDLE_VALUE)
        CloseHandle(server);
    fs::remove_all(scratch, error);
}

} // namespace

void runRegularFileReadCases()
{
    regularFileReads();
}

} // namespace quenza::layercheck
