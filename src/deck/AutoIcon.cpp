#include "deck/AutoIcon.h"

#include "deck/IconKeywordMatcher.h"

namespace quenza {

namespace {

bool isOpeningBracket(QChar c)
{
    return c == u'【' || c == u'[';
}

bool isClosingBracket(QChar c)
{
    return c == u'】' || c == u']';
}

// Drops one leading category bracket ("[Face] ", " 【表情】") and the white space after
// it; an opening bracket that is never closed is kept as part of the name.
QStringView withoutCategoryBracket(QStringView name)
{
    qsizetype i = 0;
    while (i < name.size() && name[i].isSpace())
        ++i;
    if (i == name.size() || !isOpeningBracket(name[i]))
        return name;
    qsizetype close = i + 1;
    while (close < name.size() && !isClosingBracket(name[close]))
        ++close;
    if (close == name.size())
        return name;
    qsizetype rest = close + 1;
    while (rest < name.size() && name[rest].isSpace())
        ++rest;
    return name.mid(rest);
}

} // namespace

QString autoIcon(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QString lowered = withoutCategoryBracket(name).toString().toLower().trimmed();
    if (lowered.isEmpty())
        return {};
    return IconKeywordMatcher::builtIn().match(lowered);
}

} // namespace quenza
