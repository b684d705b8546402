/*
 * Asks Windows for the current process's peak working set and converts bytes to whole kilobytes,
 * rounding down.
 */
#include "PeakMemory.h"

#include <windows.h>
#include <psapi.h>

namespace quenza {

long long peakResidentKilobytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return -1;
    return static_cast<long long>(counters.PeakWorkingSetSize / 1024);
}

} // namespace quenza
