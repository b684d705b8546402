#include "FirstFrameExit.h"

#include "PeakMemory.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include <atomic>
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
    // The first frame is reported as it is swapped, before any work queued behind it
    // (such as opening the VTube Studio clients) runs. frameSwapped comes from the
    // render thread with a threaded render loop; printing is safe there.
    auto firstReported = std::make_shared<std::atomic_bool>(false);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [firstReported] {
            if (!firstReported->exchange(true))
                report("first-frame");
        },
        Qt::DirectConnection);

    // The content check reads the window's properties, so it runs on the GUI thread.
    const bool hasContentFlag = window->property("contentReady").isValid();
    // The content was ready when the last frame was checked: the next frame shows it.
    auto readySeen = std::make_shared<bool>(false);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, qApp,
        [window, readySeen, hasContentFlag] {
            if (!hasContentFlag || *readySeen) {
                report("filled-frame");
                QCoreApplication::exit(0);
                return;
            }
            if (window->property("contentReady").toBool()) {
                *readySeen = true;
                window->update();
            }
        },
        Qt::QueuedConnection);
}

} // namespace quenza
