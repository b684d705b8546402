#pragma once

#include "base/Result.h"
#include "host/DataFileContents.h"
#include "host/ModelLookupResult.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

namespace quenza {

// The seam between the deck side and the native shell: one method per thing the
// deck side asks of the host, with its arguments, result and error texts, and one
// signal for the tray's expand item. The deck side reaches the disk, the
// tray and the windows only through this interface.
class HostServices : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~HostServices() override = default;

    // The data file's text in UTF-8, "{}" when there is none. Bytes, not a QString: the
    // file can hold tens of megabytes of pictures, and the restore reads UTF-8 anyway.
    virtual Result<QByteArray> loadQuenzaLocalData() = 0;
    // Validates and atomically replaces the data file with the contents' text. Saves
    // complete in the order they were made.
    virtual QCoro::Task<Result<void>> saveQuenzaLocalData(DataFileContents contents) = 0;
    // Searches for the model's settings file and icon on a worker thread.
    virtual QCoro::Task<Result<ModelLookupResult>> readVtsModel(QString vtsModelName, QString vtsModelIconName,
                                                                QString hint) = 0;
    // The three tray menu labels.
    virtual Result<void> updateTray(const QString &show, const QString &expand, const QString &quit) = 0;
    // Hides the main window.
    virtual Result<void> hideToTray() = 0;
    // JSON files chosen by the user (settings export and import).
    virtual Result<void> writeTextFile(const QString &path, const QString &contents) = 0;
    virtual Result<QString> readTextFile(const QString &path) = 0;

signals:
    // The tray asks the UI to leave the compact window.
    void expandFullRequested();
    // A save found a data file that had not been loaded whole (unreadable, not JSON, not
    // an object) and kept it under this path, in native separators, before replacing it.
    void dataFileKeptAside(const QString &path);
};

} // namespace quenza
