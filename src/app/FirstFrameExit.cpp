#include "FirstFrameExit.h"

#include "PeakMemory.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include <cstdio>
#include <memory>

namespace quenza {
namespace {

void report(const char *what)
{
    std::printf("%s %lld\n", what, peakResidentKilobytes());
    std::fflush(stdout);
}

} // namespace

void exitAfterFirstFrame(QQuickWindow *window)
{
    // Both handlers run where the frame is made: on the render thread with a threaded
    // render loop, which waits for them. So a frame is reported as it is swapped, before
    // any work queued behind it (such as opening the VTube Studio clients) runs.
    struct Progress {
        int swapped = 0;
        // The frame that first draws the window with its content ready; 0 until known.
        int filledFrame = 0;
    };
    auto progress = std::make_shared<Progress>();
    const bool hasContentFlag = window->property("contentReady").isValid();

    // The GUI thread waits while a frame synchronises, so the window's state read here
    // is the state that frame draws.
    QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window,
        [window, progress, hasContentFlag] {
            if (progress->filledFrame == 0 && (!hasContentFlag || window->property("contentReady").toBool()))
                progress->filledFrame = progress->swapped + 1;
        },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [progress] {
            const int frame = ++progress->swapped;
            if (frame == 1)
                report("first-frame");
            if (frame == progress->filledFrame) {
                report("filled-frame");
                QMetaObject::invokeMethod(
                    qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
            }
        },
        Qt::DirectConnection);
}

} // namespace quenza
