#include "ControlToken.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <array>

namespace quenza::controltoken {

QString generate()
{
    // Not the deck's Random seam: that one is seeded in tests, and this is a secret.
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    const QByteArray bytes(reinterpret_cast<const char *>(words.data()), qsizetype(sizeof(words)));
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

bool matches(QByteArrayView presented, QByteArrayView expected)
{
    if (expected.isEmpty())
        return false;
    // Every byte of the presented token is looked at, whatever its length.
    unsigned difference = presented.size() == expected.size() ? 0u : 1u;
    for (qsizetype i = 0; i < presented.size(); ++i)
        difference |= unsigned(quint8(presented[i]) ^ quint8(expected[i % expected.size()]));
    return difference == 0;
}

} // namespace quenza::controltoken
