#pragma once

#include "views/dialogs/FileDialogOpener.h"

class QFileDialog;

namespace quenza {

// The desktop's own file dialogs through QFileDialog: native on Windows and macOS, the
// desktop portal's or GTK's on Linux where the platform theme offers them, Qt's widget
// dialog otherwise. Every one of them takes a typed absolute path as it is.
class QtFileDialogOpener : public FileDialogOpener {
public:
    void open(const FileDialogRequest &request, QObject &owner, Answer answer) override;

    // The dialog set up for the request (mode, texts, filters, folder, suggested name).
    static void configure(QFileDialog &dialog, const FileDialogRequest &request);
};

} // namespace quenza
