#pragma once

#include "base/Result.h"
#include "host/WindowFit.h"

#include <QRect>

#include <optional>

namespace quenza {

class WindowOperations;

// The window side of the switch between the full and the compact window: the compact
// window's place near the full window's bottom-right corner, kept on its monitor, and the
// way back to the remembered geometry. Each operation runs even when the one before it
// failed; failures only go to the log with "[win]".
class CompactWindowSwitch {
public:
    static constexpr QSize compactSize{420, 620};
    static constexpr QSize compactMinimum{80, 80};
    static constexpr QSize fullSize{1440, 880};
    static constexpr QSize returnMinimum{1100, 700};
    static constexpr QSize unlockMinimum{100, 100};
    static constexpr int cornerInset = 24;

    // The full window's geometry when the compact window was entered, in logical pixels.
    struct Remembered {
        QRect geometry;
        bool maximized = false;
    };

    explicit CompactWindowSwitch(WindowOperations &window) : m_window(window) {}

    // Remembers the geometry and turns the window into the compact one. When the
    // geometry cannot be read, nothing is changed and nothing remembered.
    void enterCompact();

    // Back to the full window: the remembered geometry when there is one, else only the
    // flags and the minimum size; either fitted into the available area of the screen it
    // comes back to, so no part of it is out of reach. Forgets the geometry.
    void leaveCompact();

    const std::optional<Remembered> &remembered() const { return m_remembered; }

    // Where the compact window goes for a full window at `full` (logical), kept inside
    // `monitor` (logical) when that is known.
    static QPoint compactPosition(QRect full, std::optional<QRect> monitor);

private:
    // `geometry` (logical) fitted into its screen's available area: kept in place when it
    // lies inside, else centred. Nothing when the area or the scale is unknown.
    std::optional<WindowFit> fitted(QRect geometry, bool keepPlace);
    void run(const char *operation, const Result<void> &result);

    WindowOperations &m_window;
    std::optional<Remembered> m_remembered;
};

} // namespace quenza
