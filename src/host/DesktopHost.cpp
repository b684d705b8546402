#include "DesktopHost.h"

#include "base/Logging.h"
#include "host/LocalDataStore.h"
#include "host/MainWindowControl.h"
#include "host/SettingsFiles.h"
#include "host/TrayMenu.h"
#include "pictures/PictureDataUrl.h"

#include <QCoro/QCoroFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

namespace quenza {

namespace {

constexpr int ModelSearchExitWaitMs = 1000;

// Model searches have a pool of their own, which nothing waits for without end: the
// application waits for all work on Qt's global pool when it ends, and a search that the
// system holds up in a read (a network drive that stops answering) must not keep the
// process alive after Quit. Never destroyed, as a pool's destructor waits for its work.
QThreadPool &modelSearchPool()
{
    static QThreadPool *const pool = new QThreadPool;
    return *pool;
}

} // namespace

DesktopHost::DesktopHost(LocalDataStore &dataStore, MainWindowControl &window, TrayMenu &tray, ModelLookup modelLookup,
                         QObject *parent)
    : HostServices(parent), m_writer(dataStore), m_window(window), m_tray(tray),
      m_modelLookup(iconsAtStoredSize(std::move(modelLookup)))
{
    connect(&tray, &TrayMenu::showRequested, &window, &MainWindowControl::showMainWindow);
    connect(&tray, &TrayMenu::expandRequested, this, &DesktopHost::expandFull);
    connect(&tray, &TrayMenu::quitRequested, this, &DesktopHost::quitRequested);
    connect(&window, &MainWindowControl::quitRequested, this, &DesktopHost::quitRequested);
    connect(&m_writer, &DataFileWriter::fileKeptAside, this, &HostServices::dataFileKeptAside);
}

DesktopHost::~DesktopHost()
{
    if (!modelSearchPool().waitForDone(ModelSearchExitWaitMs))
        qCWarning(lcHost) << "a model search is still running; it is left behind";
}

void DesktopHost::expandFull()
{
    m_window.showMainWindow();
    // Tested after the show call, so nobody is asked to expand when there is still no window.
    if (m_window.window())
        emit expandFullRequested();
}

Result<QByteArray> DesktopHost::loadQuenzaLocalData()
{
    return m_writer.load();
}

QCoro::Task<Result<void>> DesktopHost::saveQuenzaLocalData(DataFileContents contents)
{
    co_return co_await m_writer.save(std::move(contents));
}

QCoro::Task<Result<ModelLookupResult>> DesktopHost::readVtsModel(QString vtsModelName, QString vtsModelIconName,
                                                                 QString hint)
{
    if (!m_modelLookup)
        co_return Result<ModelLookupResult>::failure(QStringLiteral("Model lookup is not available"));
    // std::optional: a QFuture's value type must be default-constructible, a Result is not.
    QFuture<std::optional<Result<ModelLookupResult>>> search = QtConcurrent::run(
        &modelSearchPool(), [lookup = m_modelLookup, vtsModelName, vtsModelIconName, hint] {
            return std::optional<Result<ModelLookupResult>>(lookup(vtsModelName, vtsModelIconName, hint));
        });
    std::optional<Result<ModelLookupResult>> found = co_await search;
    co_return std::move(*found);
}

Result<void> DesktopHost::updateTray(const QString &show, const QString &expand, const QString &quit)
{
    m_tray.setLabels(show, expand, quit);
    return Result<void>::success();
}

Result<void> DesktopHost::hideToTray()
{
    return m_window.hideToTray();
}

Result<void> DesktopHost::writeTextFile(const QString &path, const QString &contents)
{
    return SettingsFiles::writeTextFile(path, contents);
}

Result<QString> DesktopHost::readTextFile(const QString &path)
{
    return SettingsFiles::readTextFile(path);
}

DesktopHost::ModelLookup DesktopHost::iconsAtStoredSize(ModelLookup lookup)
{
    if (!lookup)
        return lookup;
    return [lookup = std::move(lookup)](QString vtsModelName, QString vtsModelIconName, QString hint) {
        Result<ModelLookupResult> found = lookup(vtsModelName, vtsModelIconName, hint);
        if (!found || found.value().iconDataUrl.isEmpty())
            return found;
        ModelLookupResult result = std::move(found).value();
        result.iconDataUrl = picturedataurl::shrunk(result.iconDataUrl);
        return Result<ModelLookupResult>::success(std::move(result));
    };
}

} // namespace quenza
