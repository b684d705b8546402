/*
 * Converts the token between its form in memory and its stored form. The prefix written by seal()
 * tells open() whether there is anything to decrypt.
 */
#include "StoredToken.h"

#include "base/Logging.h"
#include "vts/UserDataProtection.h"

#include <QByteArray>

namespace quenza::storedtoken {

namespace {

const QString SealedPrefix = QStringLiteral("dpapi:");

} // namespace

std::optional<QString> seal(const std::optional<QString> &token)
{
    if (!token || !userdata::protectionAvailable())
        return token;
    const auto sealed = userdata::protect(token->toStdString());
    if (!sealed) {
        // Keep the feature working; the data file is still per-user.
        qCWarning(lcVts) << "could not protect the plugin token; stored unprotected";
        return token;
    }
    // Sealed bytes can have any value; Base64 makes them plain ASCII text that a QString holds
    // unchanged.
    return SealedPrefix + QString::fromLatin1(QByteArray::fromStdString(*sealed).toBase64());
}

std::optional<QString> open(const std::optional<QString> &stored)
{
    if (!stored || !stored->startsWith(SealedPrefix))
        return stored;
    const QByteArray blob = QByteArray::fromBase64(stored->mid(SealedPrefix.size()).toLatin1());
    const auto plain = userdata::unprotect(blob.toStdString());
    // Without protection on this platform unprotect() fails too, so a sealed value is dropped
    // there and not passed on as a token.
    if (!plain) {
        qCDebug(lcVts) << "a stored plugin token cannot be decrypted here; it is dropped";
        return std::nullopt;
    }
    return QString::fromStdString(*plain);
}

} // namespace quenza::storedtoken
