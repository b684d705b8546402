#pragma once

class QQuickWindow;

namespace quenza {

// For measuring the start. Once `window` has shown its first frame, prints
// "first-frame <peak memory in kB>" on its own line to standard output; once it has
// shown a frame with all its content (its `contentReady` property true, or at once
// for a window without one), prints "filled-frame <peak memory in kB>" and ends the
// event loop with exit code 0. Used when QUENZA_EXIT_AFTER_FIRST_FRAME=1.
void exitAfterFirstFrame(QQuickWindow *window);

} // namespace quenza
