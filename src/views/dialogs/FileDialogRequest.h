#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWindow>

#include <optional>

namespace quenza {

// What one of the desktop's file dialogs is opened with: its texts in the UI's language,
// whether it saves, its filters and where it starts.
struct FileDialogRequest {
    QString title;
    // Saving asks for a file name (typed or chosen) and labels its button Save; opening
    // takes one existing file.
    bool saving = false;
    // "Name (*.a *.b)" each.
    QStringList nameFilters;
    // Added to a name typed without it; empty: none.
    QString defaultSuffix;
    // The folder shown first, and the file name filled in (saving only).
    QString folder;
    QString suggestedName;
    // The texts of the dialog's own parts where the dialog takes them (Qt's own dialog
    // takes all; the desktop's may keep its own).
    QString acceptLabel;
    QString rejectLabel;
    QString fileNameLabel;
    QString fileTypeLabel;
    QString lookInLabel;
    // The window the dialog belongs to: it stays in front of it and blocks it while open.
    QPointer<QWindow> parent;
};

// The file the rest of the program is handed from a dialog's answer: the first chosen
// file as a local file URL; none when nothing was chosen or the choice is no local file.
std::optional<QUrl> chosenLocalFile(const QList<QUrl> &chosen);

} // namespace quenza
