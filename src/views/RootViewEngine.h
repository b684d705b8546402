#pragma once

#include "views/LocalContentPolicy.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QVariantMap>

namespace quenza {

// The QML engine of one UI half, held to the local content policy and able to find
// the Quenza module. It starts loading the root view's types on the engine's loader
// thread as soon as it is made, so the caller can go on with the rest of the start
// meanwhile; load() then only waits for what is left of that.
class RootViewEngine {
public:
    // Needs a QGuiApplication.
    RootViewEngine();

    QQmlApplicationEngine &engine() { return m_engine; }
    // Creates the root view with its required properties. Returns its window, or null
    // when the view did not load (the engine has logged why).
    QQuickWindow *load(const QVariantMap &initialProperties);
    // The root view's window; null before load() or when it failed.
    QQuickWindow *window() const;

private:
    // Declared first: the engine refers to it until the engine is gone.
    LocalContentPolicy m_contentPolicy;
    QQmlApplicationEngine m_engine;
    QQmlComponent m_typesLoading;
};

} // namespace quenza
