#include "views/dialogs/NumberTextValidator.h"

#include <optional>

namespace quenza {

namespace {

// The full-width forms an input method gives for digits, the point and the minus sign,
// and the minus sign of mathematics.
QChar asciiForm(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'\uFF10' && u <= u'\uFF19')
        return QChar(u'0' + (u - u'\uFF10'));
    if (u == u'\uFF0E' || u == u'\u3002')
        return QLatin1Char('.');
    if (u == u'\uFF0D' || u == u'\u2212')
        return QLatin1Char('-');
    return c;
}

// `text` as the field keeps it, or nothing when the field refuses it.
std::optional<QString> accepted(QString text, bool negativeAllowed)
{
    bool point = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = asciiForm(text[i]);
        text[i] = c;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            continue;
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (c == QLatin1Char('-') && i == 0 && negativeAllowed)
            continue;
        return std::nullopt;
    }
    return text;
}

} // namespace

void NumberTextValidator::setFrom(double from)
{
    if (from == m_from)
        return;
    m_from = from;
    emit fromChanged();
    emit changed();
}

QValidator::State NumberTextValidator::validate(QString &input, int &) const
{
    // The length stays the same, so the cursor stays where it was.
    const std::optional<QString> kept = accepted(input, m_from < 0);
    if (!kept)
        return Invalid;
    input = *kept;
    return Acceptable;
}

} // namespace quenza
