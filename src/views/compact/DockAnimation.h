#pragma once

#include "views/compact/FramePacer.h"

#include <QPoint>

namespace quenza {

class Scheduler;
class WindowOperations;

// Moves the window from where it is to a target over 200 ms, easing out, one position
// per display frame. A new move replaces the running one from wherever the window is.
class DockAnimation {
public:
    DockAnimation(Scheduler &scheduler, WindowOperations &window, int frameMs);

    void setFrameMs(int frameMs) { m_frames.setFrameMs(frameMs); }
    void start(QPoint target);
    void stop() { m_frames.cancel(); }
    bool running() const { return m_frames.pending(); }

private:
    void step();

    Scheduler &m_scheduler;
    WindowOperations &m_window;
    FramePacer m_frames;
    QPoint m_from;
    QPoint m_to;
    double m_startSeconds = 0;
};

} // namespace quenza
