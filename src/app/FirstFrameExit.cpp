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
    struct Progress {
        bool firstReported = false;
        // The content was ready when the last frame was reported: the next frame shows it.
        bool readySeen = false;
    };
    auto progress = std::make_shared<Progress>();
    const bool hasContentFlag = window->property("contentReady").isValid();
    // frameSwapped comes from the render thread with a threaded render loop: queue it.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, qApp,
        [window, progress, hasContentFlag] {
            if (!progress->firstReported) {
                progress->firstReported = true;
                report("first-frame");
            }
            if (!hasContentFlag || progress->readySeen) {
                report("filled-frame");
                QCoreApplication::exit(0);
                return;
            }
            if (window->property("contentReady").toBool()) {
                progress->readySeen = true;
                window->update();
            }
        },
        Qt::QueuedConnection);
}

} // namespace quenza
