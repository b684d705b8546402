#pragma once

#include "base/Result.h"
#include "deck/LocalDataMirror.h"

#include <QObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <memory>

namespace quenza {

class HostServices;
class KeyValueStore;
class Scheduler;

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
        QObject &shell; // alerts and links for QML (DesktopShell)
    };

    explicit UiSession(Services services, QObject *parent = nullptr);
    ~UiSession() override;

    // The UI start, in order: restore the stored data and start mirroring it, create
    // the deck side, then load the root view. Returns the main window.
    Result<QQuickWindow *> start();

    LocalDataMirror &mirror() { return m_mirror; }

private:
    Services m_services;
    LocalDataMirror m_mirror;
    // The deck side (DeckStore and its VTube Studio connections) is created between the
    // restore and the root view, and handed to the root view as a required property.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

} // namespace quenza
