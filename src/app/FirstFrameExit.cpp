#include "FirstFrameExit.h"

#include "PeakMemory.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include <cstdio>

namespace quenza {

void exitAfterFirstFrame(QQuickWindow *window)
{
    // frameSwapped comes from the render thread with a threaded render loop: queue it.
    auto reported = std::make_shared<bool>(false);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, qApp,
        [reported] {
            if (*reported)
                return;
            *reported = true;
            std::printf("first-frame %lld\n", peakResidentKilobytes());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
}

} // namespace quenza
