#include "SingleInstance.h"

#include "base/Logging.h"
#include "host/AppIdentity.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QLockFile>

namespace quenza {

namespace {

const QByteArray ShowMessage = QByteArrayLiteral("show\n");
const QByteArray ShownReply = QByteArrayLiteral("shown\n");
constexpr int ConnectTimeoutMs = 2000;
constexpr int ReplyTimeoutMs = 5000;
constexpr int LockTimeoutMs = 10000;

} // namespace

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent), m_serverName(std::move(serverName))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

QString SingleInstance::serverNameForCurrentUser()
{
    QString user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = qEnvironmentVariable("USER");
    const QByteArray fingerprint = QCryptographicHash::hash((user + QLatin1Char('\n') + QDir::homePath()).toUtf8(),
                                                            QCryptographicHash::Sha256)
                                       .toHex()
                                       .left(16);
    return AppIdentity::identifier() + QLatin1Char('-') + QString::fromLatin1(fingerprint);
}

SingleInstance::Role SingleInstance::claim()
{
    // The lock spans "is anyone listening?" and "listen", so two copies started together
    // cannot both decide to run. A lock left by a crashed copy is recognised as stale.
    QLockFile lock(QDir::temp().filePath(m_serverName + QStringLiteral(".lock")));
    if (!lock.tryLock(LockTimeoutMs))
        qCWarning(lcHost) << "single-instance lock is busy; going on without it";

    if (handOver())
        return Role::HandedOver;

    // Nobody answered: a socket left by a crashed copy may still block the name.
    QLocalServer::removeServer(m_serverName);
    if (m_server.listen(m_serverName))
        qCInfo(lcHost) << "first copy: listening for later copies";
    else
        qCWarning(lcHost) << "cannot listen for later copies:" << m_server.errorString();
    return Role::Primary;
}

bool SingleInstance::handOver()
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(ShowMessage);
    socket.waitForBytesWritten(ConnectTimeoutMs);
    // Wait for the running copy to confirm; it may be busy, so a missing reply only gets logged.
    while (!socket.canReadLine() && socket.waitForReadyRead(ReplyTimeoutMs)) {}
    if (socket.readLine() != ShownReply)
        qCWarning(lcHost) << "the running copy did not confirm the hand-over";
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() != ShowMessage)
                    continue;
                qCInfo(lcHost) << "a later copy handed over: showing the main window";
                emit showRequested();
                socket->write(ShownReply);
                socket->flush();
            }
        });
    }
}

} // namespace quenza
