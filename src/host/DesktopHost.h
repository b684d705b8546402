#pragma once

#include "host/DataFileWriter.h"
#include "host/HostServices.h"

#include <functional>

namespace quenza {

class LocalDataStore;
class MainWindowControl;
class TrayMenu;

// HostServices on the desktop: the data file, the settings files, the tray and the
// main window. The model search is handed in and runs on a worker thread.
class DesktopHost final : public HostServices {
    Q_OBJECT
public:
    // Runs on a worker thread; must not touch GUI objects.
    using ModelLookup =
        std::function<Result<ModelLookupResult>(QString vtsModelName, QString vtsModelIconName, QString hint)>;

    DesktopHost(LocalDataStore &dataStore, MainWindowControl &window, TrayMenu &tray, ModelLookup modelLookup,
                QObject *parent = nullptr);
    // Gives a model search still running a moment to end, and leaves it behind after that.
    ~DesktopHost() override;

    Result<QByteArray> loadQuenzaLocalData() override;
    QCoro::Task<Result<void>> saveQuenzaLocalData(DataFileContents contents) override;
    QCoro::Task<Result<ModelLookupResult>> readVtsModel(QString vtsModelName, QString vtsModelIconName,
                                                        QString hint) override;
    Result<void> updateTray(const QString &show, const QString &expand, const QString &quit) override;
    Result<void> hideToTray() override;
    Result<void> writeTextFile(const QString &path, const QString &contents) override;
    Result<QString> readTextFile(const QString &path) override;

    // Blocks until every save made so far is on the disk.
    void finishWrites() { m_writer.finishWrites(); }

signals:
    // The tray's quit item, or closing the main window where there is no tray. The
    // receiver finishes what must be saved and ends the event loop with code 0.
    void quitRequested();

private:
    // The lookup with its model icon scaled down to the size it is drawn at, on the same
    // worker thread: the deck caches the icon in the data file, which every save rewrites.
    static ModelLookup iconsAtStoredSize(ModelLookup lookup);
    void expandFull();

    DataFileWriter m_writer;
    MainWindowControl &m_window;
    TrayMenu &m_tray;
    ModelLookup m_modelLookup;
};

} // namespace quenza
