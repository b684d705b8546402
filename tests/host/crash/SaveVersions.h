#pragma once

#include <QString>

namespace quenza::testing {

// The n-th version of the data file the save loop writes: a JSON object whose size
// rises from a few hundred bytes to 5 MB and falls again over 64 versions, with
// non-ASCII text, so a kill meets long and short writes alike. It begins with its
// number, so a reader can tell which version it holds.
inline QString saveVersion(quint64 n)
{
    constexpr int Period = 64;
    constexpr qsizetype LargestBytes = 5 * 1024 * 1024;
    const int phase = int(n % Period);
    const double rise = phase < Period / 2 ? phase / double(Period / 2) : (Period - phase) / double(Period / 2);
    // Each piece is 24 UTF-8 bytes.
    static const QString piece = QStringLiteral(u"設定データ🎛ab\u00e9x");
    const qsizetype pieces = qsizetype(rise * LargestBytes) / 24 + 8;
    QString text;
    text.reserve(pieces * piece.size() + 64);
    text += QStringLiteral("{\"seq\":\"%1\",\"pad\":\"").arg(n);
    for (qsizetype i = 0; i < pieces; ++i)
        text += piece;
    text += QStringLiteral("\"}");
    return text;
}

// The version number at the start of a file's text; -1 when there is none.
inline qint64 versionOf(const QByteArray &bytes)
{
    static const QByteArray head = "{\"seq\":\"";
    if (!bytes.startsWith(head))
        return -1;
    const qsizetype end = bytes.indexOf('"', head.size());
    bool ok = false;
    const qint64 n = end < 0 ? -1 : bytes.mid(head.size(), end - head.size()).toLongLong(&ok);
    return ok ? n : -1;
}

} // namespace quenza::testing
