#pragma once

#include "base/Result.h"
#include "base/ScopedTimer.h"
#include "deck/LocalDataMirror.h"
#include "views/window/CompactWindowSwitch.h"
#include "views/DeckSession.h"
#include "views/style/FontFamilies.h"
#include "views/window/FloatingButtonControl.h"
#include "views/window/LayoutSwitch.h"
#include "views/window/QtWindowOperations.h"
#include "views/RootViewEngine.h"
#include "views/SaveFailureNotice.h"
#include "views/DataFileKeptNotice.h"

#include <QObject>
#include <QQuickWindow>

#include <functional>
#include <memory>
#include <optional>

namespace quenza {

class HostServices;
class KeyValueStore;
class Random;
class Scheduler;
class VtsTransport;

// One start of the UI half: the data restore and its mirror, the deck side, and the QML
// root with its window. Destroying it tears all of that down; the KeyValueStore outlives
// it, as a web view's storage outlives a page reload.
class UiSession : public QObject {
    Q_OBJECT
public:
    struct Services {
        KeyValueStore &store;
        HostServices &host;
        Scheduler &scheduler;
        Random &random;
        VtsTransport &transport; // WebSockets to VTube Studio
        // The bundled type faces, loaded once per process; asked for when the deck side is made.
        std::function<FontFamilies()> fonts;
        QObject &shell; // alerts and links for QML (DesktopShell)
        // Where copies of VTube Studio announce themselves (UDP); none: not listened for.
        std::optional<quint16> discoveryPort = std::nullopt;
        // Registers the Japanese face once text needs it; empty where the fonts hold it already.
        std::function<void()> japaneseFaceNeeded = {};
        // Registers the Chinese texts' punctuation slices and returns their families.
        std::function<QStringList()> punctuationNeeded = {};
    };

    // engine: a root view engine made (and loading) ahead of this session, or null for
    // the session to make its own.
    explicit UiSession(Services services, std::unique_ptr<RootViewEngine> engine = {}, QObject *parent = nullptr);
    ~UiSession() override;

    // The UI start, in order: restore the stored data and start mirroring it, create
    // the deck side, then load the root view. Returns the main window.
    Result<QQuickWindow *> start();

    LocalDataMirror &mirror() { return m_mirror; }
    SaveFailureNotice &saveFailureNotice() { return m_saveFailureNotice; }
    DataFileKeptNotice &dataFileKeptNotice() { return m_dataFileKeptNotice; }
    // The root view's window; null before start() or when it failed.
    QQuickWindow *window() const;
    // The deck side; null before start().
    DeckSession *deck() const { return m_deck.get(); }
    // The displayed layout, full or compact, following the deck's compactOpen.
    LayoutSwitch *layout() const { return m_layout.get(); }
    // The compact window's floating button.
    FloatingButtonControl *floatingButton() const { return m_floatingButton.get(); }

signals:
    // The deck's stored settings were replaced: rebuild the UI half.
    void reloadRequested();

private:
    static constexpr qint64 FirstFrameWaitMs = 1000;
    void openConnectionsOnceShown(QQuickWindow &window);

    Services m_services;
    LocalDataMirror m_mirror;
    SaveFailureNotice m_saveFailureNotice;
    DataFileKeptNotice m_dataFileKeptNotice;
    // Created between the restore and the root view, and handed to the root view.
    std::unique_ptr<DeckSession> m_deck;
    QtWindowOperations m_windowOperations;
    CompactWindowSwitch m_windowSwitch{m_windowOperations};
    std::unique_ptr<LayoutSwitch> m_layout;
    std::unique_ptr<FloatingButtonControl> m_floatingButton;
    std::unique_ptr<RootViewEngine> m_view;
    ScopedTimer m_openConnectionsFallback{m_services.scheduler};
};

} // namespace quenza
