#pragma once

#include "views/dialogs/FileDialogRequest.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>

namespace quenza {

// Shows a file dialog without waiting for it: the event loop, and with it the deck's
// timers and connections, runs on while it is open.
class FileDialogOpener {
public:
    // The files chosen; empty when the dialog was cancelled.
    using Answer = std::function<void(const QList<QUrl> &chosen)>;

    virtual ~FileDialogOpener() = default;
    // `answer` is called once, when the dialog closes, unless `owner` is destroyed first
    // (the dialog closes with it).
    virtual void open(const FileDialogRequest &request, QObject &owner, Answer answer) = 0;
};

} // namespace quenza
