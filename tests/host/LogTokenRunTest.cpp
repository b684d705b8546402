// A run with every Quenza logging category on (QT_LOGGING_RULES="quenza.*=true" and
// QUENZA_LOG=debug, set by CTest) against the mock VTube Studio through authentication:
// the log file never holds the plugin token, also when the peer puts it in its errors.

#include "LoopbackClientRig.h"
#include "base/Logging.h"
#include "host/LogFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

const QString StoredToken = QStringLiteral("5f0c2b9a71e84d3fa6b0c9d2e1f4a7b85f0c2b9a71e84d3fa6b0c9d2e1f4a7b8");
// The mock grants its tokens in order.
const QString GrantedToken = QStringLiteral("mock-token-1");

QByteArray logText(LogFile &log)
{
    log.flush();
    QFile file(log.folder() + QLatin1Char('/') + QLatin1String(LogFile::FileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class LogTokenRunTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(LogFile::debugRequested() && lcVts().isDebugEnabled(), "run by CTest, with every category on");
    }

    void theTokenNeverReachesTheLog_data()
    {
        QTest::addColumn<bool>("stored");
        // The request whose error answer repeats the token; none: VTube Studio behaves.
        QTest::addColumn<QString>("echoedBy");

        QTest::newRow("granted at the prompt") << false << QString();
        QTest::newRow("granted, then echoed in an error") << false << QStringLiteral("CurrentModelRequest");
        QTest::newRow("stored, then echoed in an error") << true << QStringLiteral("EventSubscriptionRequest");
    }

    void theTokenNeverReachesTheLog()
    {
        QFETCH(bool, stored);
        QFETCH(QString, echoedBy);

        QTemporaryDir folder;
        LogFile log({.debug = LogFile::debugRequested()});
        log.install();
        log.open(folder.path());

        const QString token = stored ? StoredToken : GrantedToken;
        LoopbackClientRig rig;
        if (stored)
            rig.server.engine().addValidToken(StoredToken);
        if (!echoedBy.isEmpty())
            rig.server.engine().behaviour().apiErrors[echoedBy] = "session " + token + " is not allowed this";
        auto client = rig.makeClient(stored ? std::optional(StoredToken) : std::nullopt);
        client->connect();
        QVERIFY(waitFor([&] { return client->status() == VtsStatus::Connected; }));
        if (echoedBy.isEmpty()) {
            QVERIFY(waitFor([&] { return rig.log.entries.contains(QStringLiteral("hotkeysLoaded:14")); }));
        } else {
            // The client logs the failed request's error text at debug level.
            QVERIFY(waitFor([&] { return logText(log).contains("VTS API error: session"); }));
        }
        client.reset();

        const QByteArray text = logText(log);
        QVERIFY2(!text.contains(token.toUtf8()), text.constData());
        QCOMPARE(text.contains("session [secret] is not allowed this"), !echoedBy.isEmpty());
    }
};

QTEST_GUILESS_MAIN(LogTokenRunTest)
#include "LogTokenRunTest.moc"
