#include "views/LocalNetworkAccess.h"

#include "base/Logging.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QUrl>

namespace quenza {
namespace {

// A reply that has already failed: it reads nothing and reports access denied and
// its end on the next turn of the event loop, as a reply that failed on its own would.
class RefusedReply final : public QNetworkReply {
public:
    RefusedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request, QObject *parent)
        : QNetworkReply(parent)
    {
        setOperation(operation);
        setRequest(request);
        setUrl(request.url());
        setOpenMode(QIODevice::ReadOnly);
        setError(ContentAccessDenied, QStringLiteral("Only local content is loaded"));
        setFinished(true);
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit errorOccurred(ContentAccessDenied);
                emit finished();
            },
            Qt::QueuedConnection);
    }

    void abort() override {}
    qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

class LocalOnlyManager final : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *outgoingData) override
    {
        if (LocalNetworkAccess::isLocal(request.url()))
            return QNetworkAccessManager::createRequest(operation, request, outgoingData);
        qCDebug(lcViews) << "refused a network request of the views for" << request.url().scheme()
                         << request.url().host();
        return new RefusedReply(operation, request, this);
    }
};

} // namespace

bool LocalNetworkAccess::isLocal(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("qrc") || scheme == QLatin1String("data"))
        return true;
    // A file URL with a host names a share on another machine (a UNC path on Windows).
    return scheme == QLatin1String("file") && url.host().isEmpty();
}

QNetworkAccessManager *LocalNetworkAccess::create(QObject *parent)
{
    return new LocalOnlyManager(parent);
}

void LocalNetworkAccess::install(QQmlEngine &engine)
{
    static LocalNetworkAccess factory;
    engine.setNetworkAccessManagerFactory(&factory);
}

} // namespace quenza
