#include "views/style/JapaneseFaceNeed.h"

#include <QFont>

#include <algorithm>

namespace quenza {
namespace {

bool isKana(char32_t c)
{
    return (c >= 0x3041 && c <= 0x30FF)  // hiragana, katakana
        || (c >= 0x31F0 && c <= 0x31FF)  // katakana for Ainu
        || (c >= 0xFF66 && c <= 0xFF9F); // half-width katakana
}

// Kanji, CJK punctuation and full-width forms: the Chinese face has some of them.
bool isOtherCjk(char32_t c)
{
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

} // namespace

JapaneseFaceNeed::JapaneseFaceNeed(const QString &chineseFamily, const QStringList &punctuationFamilies)
    : m_chineseFamily(chineseFamily), m_punctuationFamilies(punctuationFamilies)
{
}

const QRawFont &JapaneseFaceNeed::chinese() const
{
    if (!m_chinese)
        m_chinese = m_chineseFamily.isEmpty() ? QRawFont() : QRawFont::fromFont(QFont(m_chineseFamily));
    return *m_chinese;
}

bool JapaneseFaceNeed::inPunctuation(char32_t c) const
{
    if (!m_punctuation) {
        m_punctuation.emplace();
        for (const QString &family : m_punctuationFamilies)
            m_punctuation->push_back(QRawFont::fromFont(QFont(family)));
    }
    return std::any_of(m_punctuation->begin(), m_punctuation->end(),
                       [c](const QRawFont &face) { return face.isValid() && face.supportsCharacter(c); });
}

bool JapaneseFaceNeed::in(QStringView text) const
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // The pair is read before the index moves on: the order in which a call's
        // arguments are evaluated is unspecified.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (isKana(c)
            || (isOtherCjk(c) && !(chinese().isValid() && chinese().supportsCharacter(c)) && !inPunctuation(c)))
            return true;
    }
    return false;
}

} // namespace quenza
