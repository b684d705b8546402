#pragma once

#include <QQmlNetworkAccessManagerFactory>

class QQmlEngine;
class QUrl;

namespace quenza {

// The network access of a QML engine: local content only. A request for anything
// but the program's resources (qrc:), inline data (data:) and files on this machine
// fails at once, before any connection is made, so nothing a view shows (an image
// in a text, a source from a stored record) can reach the network.
class LocalNetworkAccess final : public QQmlNetworkAccessManagerFactory {
public:
    // Whether a request for `url` is served; false for every network address,
    // including a file on another machine (file://host/...).
    static bool isLocal(const QUrl &url);

    // Called by the engine on any of its threads; the manager belongs to `parent`'s thread.
    QNetworkAccessManager *create(QObject *parent) override;

    // Gives `engine` a manager of this kind; one factory serves every engine.
    static void install(QQmlEngine &engine);
};

} // namespace quenza
