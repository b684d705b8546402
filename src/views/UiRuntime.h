#pragma once

#include "views/UiSession.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <memory>

namespace quenza {

// Owns the running UI half and rebuilds it on request, in the same process, as the
// reload after a settings import or a model-settings clear.
class UiRuntime : public QObject {
    Q_OBJECT
public:
    // firstEngine: the first UI half's engine, made ahead so its root view loads beside
    // the rest of the start; null for the first half to make its own. Later halves
    // always make their own.
    explicit UiRuntime(UiSession::Services services, std::unique_ptr<RootViewEngine> firstEngine = {},
                       QObject *parent = nullptr);
    ~UiRuntime() override;

    // Builds the first UI half. False when the root view could not be loaded.
    bool start();

    // Saves the store at once, then, once the current event is done, tears the UI half
    // down and builds it again; the new restore therefore reads the new data.
    void reload();

    // Starts the save a pending mirror save would have made; used before quitting (the
    // Host then waits for its writes).
    void flush();

    UiSession *session() const { return m_session.get(); }

signals:
    // Each UI half brings its own main window.
    void mainWindowCreated(QQuickWindow *window);
    // Just before a reload destroys the current main window.
    void mainWindowAboutToBeDestroyed(QQuickWindow *window);
    void startFailed();

private:
    QCoro::Task<void> rebuildAfterFlush();
    void rebuild();

    UiSession::Services m_services;
    std::unique_ptr<RootViewEngine> m_firstEngine;
    std::unique_ptr<UiSession> m_session;
    bool m_rebuildQueued = false;
};

} // namespace quenza
