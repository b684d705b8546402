#pragma once

namespace quenza {

// The most memory this process has held resident so far, in kB; -1 when unknown.
long long peakResidentKilobytes();

} // namespace quenza
