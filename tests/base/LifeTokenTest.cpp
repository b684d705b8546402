/*
 * Checks when a LifeToken's watches report expiry: after the token is destroyed, after end() is
 * called on a living token, and from the start for a watch made without a token.
 */
#include "base/LifeToken.h"

#include <QTest>

#include <optional>

using quenza::LifeToken;

class LifeTokenTest : public QObject {
    Q_OBJECT
private slots:
    void watchesExpireWhenTheOwnerGoes();
    void endExpiresWatchesBeforeTheOwnerGoes();
    void aDefaultWatchIsExpired();
};

void LifeTokenTest::watchesExpireWhenTheOwnerGoes()
{
    // The optional lets the test destroy the token with reset() while both watches are still in
    // scope.
    std::optional<LifeToken> token(std::in_place);
    const LifeToken::Watch first = token->watch();
    const LifeToken::Watch second = token->watch();
    QVERIFY(!first.expired());
    QVERIFY(!second.expired());
    token.reset();
    QVERIFY(first.expired());
    QVERIFY(second.expired());
}

void LifeTokenTest::endExpiresWatchesBeforeTheOwnerGoes()
{
    LifeToken token;
    const LifeToken::Watch before = token.watch();
    token.end();
    QVERIFY(before.expired());
    // A watch taken while the owner tears down is already expired.
    QVERIFY(token.watch().expired());
}

void LifeTokenTest::aDefaultWatchIsExpired()
{
    QVERIFY(LifeToken::Watch().expired());
}

QTEST_GUILESS_MAIN(LifeTokenTest)
#include "LifeTokenTest.moc"
