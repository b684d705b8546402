/*
 * Turns a purpose into a file dialog request, passes it to the opener in force and reports the
 * outcome to QML. Control leaves in open(), which marks the item as showing, and returns through a
 * callback into answered(), which clears that mark and emits chosen() only for a usable local
 * file. The installed opener is shared by every instance in the process.
 */
#include "views/dialogs/DesktopFileDialog.h"

#include "base/Logging.h"
#include "views/dialogs/QtFileDialogOpener.h"
#include "views/text/Translator.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStandardPaths>

namespace quenza {

namespace {

// Returns a reference to the static pointer, so useOpener() can assign through it while
// currentOpener() reads it.
FileDialogOpener *&installedOpener()
{
    static FileDialogOpener *opener = nullptr;
    return opener;
}

FileDialogOpener &currentOpener()
{
    static QtFileDialogOpener desktop;
    // The installed opener is looked up at each call and is not owned here, so it must stay alive
    // until it is replaced or reset to null.
    FileDialogOpener *installed = installedOpener();
    return installed ? *installed : desktop;
}

// The user's folder of that kind where there is one, else the home folder.
QString startFolder(QStandardPaths::StandardLocation location)
{
    // The location can be empty or name a folder that does not exist; isDir() is false for both,
    // which leads to the home folder.
    const QString folder = QStandardPaths::writableLocation(location);
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

} // namespace

DesktopFileDialog::DesktopFileDialog(QQuickItem *parent) : QQuickItem(parent)
{
}

void DesktopFileDialog::setPurpose(Purpose purpose)
{
    if (purpose == m_purpose)
        return;
    m_purpose = purpose;
    emit purposeChanged();
}

FileDialogRequest DesktopFileDialog::request(Purpose purpose, const Translator &texts)
{
    FileDialogRequest request;
    request.rejectLabel = texts.t(QStringLiteral("cancel"));
    request.fileNameLabel = texts.t(QStringLiteral("fileNameLabel"));
    request.fileTypeLabel = texts.t(QStringLiteral("fileTypeLabel"));
    request.lookInLabel = texts.t(QStringLiteral("lookInLabel"));
    const QString json = QStringLiteral("JSON (*.json)");
    switch (purpose) {
    case ExportSettings:
        request.title = texts.t(QStringLiteral("exportCfg"));
        request.saving = true;
        request.acceptLabel = texts.t(QStringLiteral("save"));
        request.nameFilters = {json};
        request.defaultSuffix = QStringLiteral("json");
        request.folder = startFolder(QStandardPaths::DocumentsLocation);
        request.suggestedName = QStringLiteral("vts-config.json");
        break;
    case ImportSettings:
        request.title = texts.t(QStringLiteral("importCfg"));
        request.acceptLabel = texts.t(QStringLiteral("openFile"));
        request.nameFilters = {json};
        request.defaultSuffix = QStringLiteral("json");
        request.folder = startFolder(QStandardPaths::DocumentsLocation);
        break;
    case Picture:
        request.title = texts.t(QStringLiteral("choosePicture"));
        request.acceptLabel = texts.t(QStringLiteral("openFile"));
        request.nameFilters = {texts.t(QStringLiteral("pictureFiles"))
                               + QStringLiteral(" (*.png *.jpg *.jpeg *.gif *.webp *.bmp)")};
        request.folder = startFolder(QStandardPaths::PicturesLocation);
        break;
    }
    return request;
}

void DesktopFileDialog::useOpener(FileDialogOpener *opener)
{
    installedOpener() = opener;
}

void DesktopFileDialog::open()
{
    if (m_showing)
        return;
    // The class name is needed in the call because the local variable hides the static method.
    FileDialogRequest request = DesktopFileDialog::request(m_purpose, *Translator::create(qmlEngine(this), nullptr));
    request.parent = window();
    // Set before the opener runs, so an opener that answers at once still leaves the flag false at
    // the end.
    m_showing = true;
    emit showingChanged();
    // The guard turns null when this item is destroyed, so a late answer is dropped.
    QPointer<DesktopFileDialog> self(this);
    currentOpener().open(request, *this, [self](const QList<QUrl> &chosen) {
        if (self)
            self->answered(chosen);
    });
}

void DesktopFileDialog::answered(const QList<QUrl> &files)
{
    // Cleared before chosen() goes out, so a handler may call open() again.
    m_showing = false;
    emit showingChanged();
    // Cancelled: nothing to do, nothing to say.
    if (files.isEmpty())
        return;
    if (const std::optional<QUrl> file = chosenLocalFile(files))
        emit chosen(*file);
    else
        qCWarning(lcViews) << "[dialog] the chosen file is not a file on this computer:" << files.front().scheme();
}

} // namespace quenza
