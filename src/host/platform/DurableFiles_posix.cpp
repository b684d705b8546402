#include "DurableFiles.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quenza::platform {

namespace {

std::string errnoText(int code)
{
    return std::generic_category().message(code);
}

// Makes a finished rename survive a power loss: the folder's entry must reach the disk too.
void syncFolder(const std::filesystem::path &folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::string writeFileDurably(const std::filesystem::path &file, std::string_view bytes)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return errnoText(errno);

    std::string error;
    // An existing file keeps its mode through O_TRUNC; narrow it as a new one would be.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0)
        error = errnoText(errno);
    size_t offset = 0;
    while (error.empty() && offset < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + offset, bytes.size() - offset);
        if (n < 0) {
            if (errno != EINTR)
                error = errnoText(errno);
            continue;
        }
        offset += size_t(n);
    }
    if (error.empty() && ::fsync(fd) != 0)
        error = errnoText(errno);
    if (::close(fd) != 0 && error.empty())
        error = errnoText(errno);
    return error;
}

std::string replaceFileAtomically(const std::filesystem::path &from, const std::filesystem::path &to)
{
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return errnoText(errno);
    syncFolder(to.parent_path());
    return {};
}

} // namespace quenza::platform
