#include "PeakMemory.h"

#include <sys/resource.h>

#include <cstdio>

namespace quenza {

long long peakResidentKilobytes()
{
#ifdef __linux__
    // The high-water mark of this program alone. getrusage's figure is not: it keeps the
    // peak of the image the last exec replaced, which for a child started by fork is the
    // size of its parent, so a child of a large benchmark would report the benchmark's.
    if (std::FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        long long kilobytes = -1;
        while (kilobytes < 0 && std::fgets(line, sizeof line, status))
            std::sscanf(line, "VmHWM: %lld kB", &kilobytes);
        std::fclose(status);
        if (kilobytes >= 0)
            return kilobytes;
    }
#endif
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return -1;
    return usage.ru_maxrss; // kB on Linux, bytes on macOS
}

} // namespace quenza
