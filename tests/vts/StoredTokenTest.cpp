// The token kept between runs: sealed for the user where the system can, and read back
// from older files or not at all.

#include "vts/StoredToken.h"

#include <QtTest>

using namespace quenza;

class StoredTokenTest : public QObject {
    Q_OBJECT

private slots:
    void storedTokenRoundTrip()
    {
        const std::optional<QString> token = QStringLiteral("a1b2c3d4e5f6");
        const auto sealed = storedtoken::seal(token);
        QVERIFY(sealed);
        QCOMPARE(storedtoken::open(sealed), token);
        QVERIFY(!storedtoken::seal(std::nullopt));
        QVERIFY(!storedtoken::open(std::nullopt));
#ifdef Q_OS_WIN
        QVERIFY(sealed->startsWith(QStringLiteral("dpapi:")));
        QVERIFY(!sealed->contains(*token));
#else
        QCOMPARE(sealed, token); // relies on the per-user data file
#endif
    }

    void storedTokenFromOlderFilesOrElsewhere()
    {
        // An older, unprotected value is used as it is.
        QCOMPARE(storedtoken::open(QStringLiteral("plain-old-token")), QStringLiteral("plain-old-token"));
        // A value that does not decrypt here (another user, another machine) gives no token.
        QVERIFY(!storedtoken::open(QStringLiteral("dpapi:bm90IGEgYmxvYg==")));
    }
};

QTEST_GUILESS_MAIN(StoredTokenTest)
#include "StoredTokenTest.moc"
