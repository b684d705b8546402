#include "RegularFileRead.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quenza::platform {

namespace {

RegularFileRead readOpenFile(int fd, std::size_t maxBytes)
{
    RegularFileRead read;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        read.outcome = RegularFileRead::Outcome::NotRegular;
        return read;
    }
    if (std::size_t(status.st_size) > maxBytes) {
        read.outcome = RegularFileRead::Outcome::TooLarge;
        return read;
    }
    // One byte more than allowed tells a file that grew past the limit from one that fits.
    const std::size_t limit = maxBytes + 1;
    std::string bytes(std::min(std::size_t(status.st_size) + 1, limit), '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() == limit)
                break;
            bytes.resize(std::min(bytes.size() * 2, limit));
        }
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            read.outcome = RegularFileRead::Outcome::ReadFailed;
            return read;
        }
        used += std::size_t(n);
    }
    if (used > maxBytes) {
        read.outcome = RegularFileRead::Outcome::TooLarge;
        return read;
    }
    bytes.resize(used);
    read.outcome = RegularFileRead::Outcome::Read;
    read.bytes = std::move(bytes);
    return read;
}

} // namespace

RegularFileRead readRegularFile(const std::filesystem::path &file, std::size_t maxBytes)
{
    // O_NONBLOCK: opening a FIFO for reading waits for a writer without it; a regular
    // file reads the same either way. O_NOCTTY: a terminal never becomes ours.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    RegularFileRead read = readOpenFile(fd, maxBytes);
    ::close(fd);
    return read;
}

} // namespace quenza::platform
