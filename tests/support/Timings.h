#pragma once

#include <QtGlobal>

// The program's timings as the tests hold them, written out rather than read from the
// classes that keep them: a changed constant then fails the tests that depend on it,
// instead of moving every test along with it.
namespace quenza::testing::timing {

// VTube Studio's link (VtsClient)
inline constexpr qint64 requestTimeoutMs = 12'000; // an unanswered request gives up
inline constexpr qint64 reconnectMs = 5'000;       // a lost connection is tried again
inline constexpr qint64 modelPollMs = 2'500;       // the loaded model is asked for again
inline constexpr qint64 hotkeyRetryLongestMs =
    60'000; // the longest wait before an unread hotkey list is asked for again

// The deck
inline constexpr qint64 refusalShownMs = 3'000; // a card shows VTube Studio's refusal
inline constexpr qint64 orderGapMs = 120;       // between hotkeys triggered in order
inline constexpr qint64 mirrorSaveMs = 180;     // a change reaches the data file

// Motion and the scan
inline constexpr qint64 motionTickMs = 33; // idle motion sends its parameters
inline constexpr qint64 scanCheckMs = 60;  // the scan looks at its hotkeys

// Copies of VTube Studio heard on the network
inline constexpr qint64 discoveryForgetMs = 7'000; // a copy not heard again is forgotten

// The views
inline constexpr qint64 accentSaveMs = 500; // a chosen accent colour is kept

} // namespace quenza::testing::timing
