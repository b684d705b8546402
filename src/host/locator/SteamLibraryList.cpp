/*
 * Scans the text line by line instead of parsing its nesting; a line without the key or without a
 * complete quoted value is skipped.
 */
#include "SteamLibraryList.h"

namespace quenza {

QStringList steamLibraryPaths(const QString &vdfText)
{
    static const QString key = QStringLiteral("\"path\"");
    QStringList libraries;
    for (QStringView line : QStringView(vdfText).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        line = line.trimmed();
        if (!line.startsWith(key))
            continue;
        // The search starts behind the key's own closing quote, so "path" "D:\\Games" gives the
        // quote before D and, after unescaping, D:\Games.
        const qsizetype open = line.indexOf(QLatin1Char('"'), key.size());
        if (open < 0)
            continue;
        const qsizetype close = line.indexOf(QLatin1Char('"'), open + 1);
        if (close < 0)
            continue;
        QString path = line.mid(open + 1, close - open - 1).toString();
        path.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        libraries.append(path);
    }
    return libraries;
}

} // namespace quenza
