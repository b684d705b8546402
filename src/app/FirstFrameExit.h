#pragma once

class QQuickWindow;

namespace quenza {

// For measuring the start: once `window` has shown its first frame, prints
// "first-frame <peak memory in kB>" on its own line to standard output and ends the
// event loop with exit code 0. Used when QUENZA_EXIT_AFTER_FIRST_FRAME=1.
void exitAfterFirstFrame(QQuickWindow *window);

} // namespace quenza
