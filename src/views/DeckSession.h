#pragma once

#include "control/ControlApi.h"
#include "deck/DeckScanAccess.h"
#include "deck/DeckStore.h"
#include "views/DeckView.h"
#include "views/JapaneseFaceWatch.h"
#include "views/style/FontFamilies.h"
#include "views/style/Theme.h"
#include "views/text/Translator.h"
#include "views/window/WindowFrameView.h"
#include "motion/IdleMotion.h"
#include "motion/ScanRunner.h"
#include "vts/DiscoveryListener.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace quenza {

class HostServices;
class KeyValueStore;
class Random;
class Scheduler;
class VtsTransport;

// The deck side of one UI start: DeckStore with its VTube Studio connections, the
// idle motion and the scan, the control API, the translator and theme that follow the store's
// preferences, and the view objects QML binds to. Created after the stored data is
// restored and before the root view loads.
class DeckSession : public QObject {
    Q_OBJECT
public:
    struct Services {
        KeyValueStore &store;
        HostServices &host;
        Scheduler &scheduler;
        Random &random;
        VtsTransport &transport;
        FontFamilies fonts;
        // The UDP port on which copies of VTube Studio announce themselves; none: not listened for.
        std::optional<quint16> discoveryPort;
        // Registers the Japanese face, which the fonts leave out until text needs it;
        // empty where every face is registered already.
        std::function<void()> japaneseFaceNeeded = {};
        // Registers the Chinese texts' punctuation slices and returns their families.
        std::function<QStringList()> punctuationNeeded = {};
    };

    explicit DeckSession(Services services, QObject *parent = nullptr);
    ~DeckSession() override;

    DeckStore &store() { return m_store; }
    Translator &translator() { return m_translator; }
    Theme &theme() { return m_theme; }
    DeckView &deckView() { return *m_deckView; }
    WindowFrameView &frameView() { return *m_frameView; }
    // Starts listening for VTube Studio's broadcasts, when a port was given.
    void startDiscovery();

signals:
    // Stored settings were replaced (an import): the UI half must be rebuilt.
    void reloadRequested();

private:
    void applyPreferences(DeckStore::Fields fields);
    // The tray menu in the current language.
    void sendTrayLabels();

    HostServices &m_host;
    DeckStore m_store;
    std::unique_ptr<JapaneseFaceWatch> m_japaneseFace;
    Translator m_translator;
    Theme m_theme;
    std::unique_ptr<IdleMotion> m_motion;
    DeckScanAccess m_scanAccess;
    std::unique_ptr<ScanRunner> m_scan;
    std::unique_ptr<ControlApi> m_controlApi;
    std::unique_ptr<WindowFrameView> m_frameView;
    std::unique_ptr<DeckView> m_deckView;
    std::unique_ptr<DiscoveryListener> m_discovery;
    std::optional<quint16> m_discoveryPort;
};

} // namespace quenza
