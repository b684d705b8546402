/*
 * Turns a request into a QFileDialog, shows it without blocking the caller and passes the outcome
 * to a callback. The dialog has no parent and deletes itself once closed, so nobody has to keep a
 * pointer to it. Two connections tie it to the owner: one delivers the answer, the other closes
 * the dialog if the owner goes first.
 */
#include "views/dialogs/QtFileDialogOpener.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>

namespace quenza {

void QtFileDialogOpener::configure(QFileDialog &dialog, const FileDialogRequest &request)
{
    dialog.setWindowTitle(request.title);
    dialog.setAcceptMode(request.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.nameFilters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    // Selected after the folder is set, so that a bare file name is placed in that folder.
    if (request.saving && !request.suggestedName.isEmpty())
        dialog.selectFile(request.suggestedName);
    const std::pair<QFileDialog::DialogLabel, QString> labels[] = {{QFileDialog::Accept, request.acceptLabel},
                                                                   {QFileDialog::Reject, request.rejectLabel},
                                                                   {QFileDialog::FileName, request.fileNameLabel},
                                                                   {QFileDialog::FileType, request.fileTypeLabel},
                                                                   {QFileDialog::LookIn, request.lookInLabel}};
    for (const auto &[label, text] : labels)
        if (!text.isEmpty())
            dialog.setLabelText(label, text);
}

void QtFileDialogOpener::open(const FileDialogRequest &request, QObject &owner, Answer answer)
{
    auto *dialog = new QFileDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    configure(*dialog, request);
    // A dialog of the window: the desktop keeps it in front of the window, which it blocks.
    if (request.parent) {
        // winId() forces the native window into being; before that windowHandle() is null and
        // there is nothing to set the transient parent on.
        dialog->winId();
        if (QWindow *handle = dialog->windowHandle())
            handle->setTransientParent(request.parent);
    }
    // Whatever asked is gone: the dialog closes and answers nobody.
    QObject::connect(&owner, &QObject::destroyed, dialog, [dialog] {
        // Closing a dialog also emits finished, so the answer is disconnected first.
        QObject::disconnect(dialog, &QFileDialog::finished, nullptr, nullptr);
        dialog->close();
    });
    // The callback runs with the owner as context; cancelling gives it an empty list.
    QObject::connect(dialog, &QFileDialog::finished, &owner, [dialog, answer = std::move(answer)](int result) {
        answer(result == QDialog::Accepted ? dialog->selectedUrls() : QList<QUrl>());
    });
    dialog->open();
}

} // namespace quenza
