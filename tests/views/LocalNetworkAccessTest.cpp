// The views' QML engine never reaches the network: every request but local content
// fails at once, also one that a rich text's image makes on the engine's own threads.
// A TCP server on 127.0.0.1 stands in for the network and must never be reached.

#include "views/LocalNetworkAccess.h"
#include "views/RootViewEngine.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryFile>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <atomic>
#include <memory>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;

namespace {

// The views' refusals of network requests, counted from whichever thread made them;
// the views' other debug messages are dropped.
std::atomic<int> g_refusals{0};
QtMessageHandler g_previousHandler = nullptr;

void countRefusals(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg || qstrcmp(context.category, "quenza.views") != 0)
        g_previousHandler(type, context, message);
    else if (message.startsWith(QLatin1String("refused a network")))
        ++g_refusals;
}

struct RefusalCount {
    RefusalCount()
    {
        g_refusals = 0;
        QLoggingCategory::setFilterRules(QStringLiteral("quenza.views.debug=true"));
        g_previousHandler = qInstallMessageHandler(countRefusals);
    }
    ~RefusalCount()
    {
        qInstallMessageHandler(g_previousHandler);
        QLoggingCategory::setFilterRules(QString());
    }
    int operator()() const { return g_refusals; }
};

} // namespace

class LocalNetworkAccessTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        QVERIFY(m_file.open());
        m_file.write("a local file");
        m_file.flush();
    }
    void init() { QVERIFY(!m_server.hasPendingConnections()); }

    void servesLocalContentOnly_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("served"); // empty: refused
        const QString port = QString::number(m_server.serverPort());
        QTest::newRow("web") << "http://127.0.0.1:" + port + "/x.png" << QByteArray();
        QTest::newRow("secure web") << "https://127.0.0.1:" + port + "/x.png" << QByteArray();
        QTest::newRow("another protocol") << "ftp://127.0.0.1:" + port + "/x.png" << QByteArray();
        QTest::newRow("a share on another machine") << "file://127.0.0.1/share/x.png" << QByteArray();
        QTest::newRow("inline data") << "data:text/plain,inline" << QByteArray("inline");
        QTest::newRow("resource") << "qrc:/Quenza/qmldir" << QByteArray("module Quenza");
        QTest::newRow("local file") << QUrl::fromLocalFile(m_file.fileName()).toString() << QByteArray("a local file");
    }

    void servesLocalContentOnly()
    {
        QFETCH(QString, url);
        QFETCH(QByteArray, served);
        QQmlEngine engine;
        LocalNetworkAccess::install(engine);
        std::unique_ptr<QNetworkReply> reply(engine.networkAccessManager()->get(QNetworkRequest(QUrl(url))));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(reply->isFinished() || finished.wait(5000));
        if (served.isEmpty()) {
            QCOMPARE(reply->error(), QNetworkReply::ContentAccessDenied);
            QCOMPARE(reply->readAll(), QByteArray());
        } else {
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QVERIFY(reply->readAll().startsWith(served));
        }
        QVERIFY(!m_server.hasPendingConnections());
    }

    // The engine loads a rich text's images on a thread of its own, through a manager of
    // its own: the root view's engine makes that one local too.
    void aRichTextImageMakesNoRequest()
    {
        RefusalCount refusals;
        RootViewEngine view;
        QQmlComponent component(&view.engine());
        component.setData(
            QStringLiteral("import QtQuick\n"
                           "Text { textFormat: Text.RichText; text: \"<img src='http://127.0.0.1:%1/x.png'>\" }")
                .arg(m_server.serverPort())
                .toUtf8(),
            QUrl());
        std::unique_ptr<QObject> text(component.create());
        QVERIFY2(text, qPrintable(component.errorString()));
        QTRY_VERIFY(refusals() > 0 || m_server.hasPendingConnections());
        QVERIFY(!m_server.hasPendingConnections());
    }

private:
    QTcpServer m_server;
    QTemporaryFile m_file;
};

QTEST_MAIN(LocalNetworkAccessTest)
#include "LocalNetworkAccessTest.moc"
