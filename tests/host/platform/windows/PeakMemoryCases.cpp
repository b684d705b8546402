#include "LayerCheck.h"
#include "WindowsLayerCases.h"

#include "PeakMemory.h"

#include <cstring>
#include <memory>

namespace quenza::layercheck {

namespace {

// The start-up benchmark reports the peak working set in kB: after touching a block
// of memory the peak must have grown by at least that much, in the right unit.
void peakMemory()
{
    struct Row {
        std::string name;
        size_t megabytes;
    };
    const std::vector<Row> rows = {
        {"64 MB touched", 64},
    };
    runTable("peakResidentKilobytes", rows, [](const Row &row) {
        const long long before = peakResidentKilobytes();
        expect(before > 0, "no figure: " + std::to_string(before));
        const size_t bytes = row.megabytes << 20;
        const std::unique_ptr<char[]> block(new char[bytes]);
        std::memset(block.get(), 0x5a, bytes);
        const long long after = peakResidentKilobytes();
        expect(after - before >= static_cast<long long>(bytes / 1024) * 9 / 10,
               "grew by " + std::to_string(after - before) + " kB only");
        expect(after < before + static_cast<long long>(bytes / 1024) * 2,
               "grew by " + std::to_string(after - before) + " kB");
    });
}

} // namespace

void runPeakMemoryCases()
{
    peakMemory();
}

} // namespace quenza::layercheck
