#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Small pieces of HTTP's text rules shared by the request guard and the request reader.
namespace quenza::httptext {

// Without the spaces and tabs around it, and a line's trailing carriage return.
inline QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.chop(1);
    return text;
}

// Header names and tokens compare without regard to case.
inline bool sameToken(QByteArrayView text, QByteArrayView expected)
{
    return text.size() == expected.size()
        && QByteArray(text.data(), text.size()).compare(expected, Qt::CaseInsensitive) == 0;
}

} // namespace quenza::httptext
