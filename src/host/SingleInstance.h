#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace quenza {

// One running copy per user. The first copy listens on a local socket named after
// the identifier and the user; a later copy connects, asks it to show its window
// and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Primary,    // this copy runs; later copies hand over to it
        HandedOver, // another copy runs and was asked to show its window; end now
    };

    explicit SingleInstance(QString serverName, QObject *parent = nullptr);

    // The identifier plus a fingerprint of the signed-in user, safe as a socket or pipe name.
    static QString serverNameForCurrentUser();

    // Blocks briefly. Safe against a stale socket left by a crashed copy and against two
    // copies starting at the same moment.
    Role claim();

signals:
    // A later copy asked this one to show its main window.
    void showRequested();

private:
    bool handOver();
    void onNewConnection();

    QString m_serverName;
    QLocalServer m_server;
};

} // namespace quenza
