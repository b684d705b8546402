#pragma once

#include "base/Result.h"
#include "host/ModelLookupResult.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

namespace quenza {

// The seam between the deck side and the native shell: one method per Host
// command, with the command's arguments, result and error texts, and one
// signal for the Host's expand event. The deck side reaches the disk, the
// tray and the windows only through this interface.
class HostServices : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~HostServices() override = default;

    // "load_quenza_local_data": the data file's text, "{}" when there is none.
    virtual Result<QString> loadQuenzaLocalData() = 0;
    // "save_quenza_local_data": validates and atomically replaces the data file. Saves
    // complete in the order they were made.
    virtual QCoro::Task<Result<void>> saveQuenzaLocalData(QString contents) = 0;
    // "read_vts_model": searches for the model's settings file and icon on a worker thread.
    virtual QCoro::Task<Result<ModelLookupResult>> readVtsModel(QString vtsModelName, QString vtsModelIconName,
                                                                QString hint) = 0;
    // "update_tray": the three tray menu labels.
    virtual Result<void> updateTray(const QString &show, const QString &expand, const QString &quit) = 0;
    // "hide_to_tray": hides the main window.
    virtual Result<void> hideToTray() = 0;
    // "write_text_file" / "read_text_file": JSON files chosen by the user.
    virtual Result<void> writeTextFile(const QString &path, const QString &contents) = 0;
    virtual Result<QString> readTextFile(const QString &path) = 0;

signals:
    // "vts-expand-full": the tray asks the UI to leave the compact window.
    void expandFullRequested();
};

} // namespace quenza
