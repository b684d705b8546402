#pragma once

#include <QByteArrayView>
#include <QString>

// The secret every caller of the control API presents.
namespace quenza::controltoken {

// 32 bytes (256 bits) from the system's cryptographic random source, as Base64url
// without padding: 43 characters that fit a header, a URL and a shell argument.
QString generate();

// Compares in time that depends only on the lengths, so a caller cannot learn the
// token a character at a time from how fast a wrong one is refused.
bool matches(QByteArrayView presented, QByteArrayView expected);

} // namespace quenza::controltoken
