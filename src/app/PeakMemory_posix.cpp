#include "PeakMemory.h"

#include <sys/resource.h>

namespace quenza {

long long peakResidentKilobytes()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return -1;
    return usage.ru_maxrss; // kB on Linux
}

} // namespace quenza
