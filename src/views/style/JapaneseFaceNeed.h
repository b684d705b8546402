#pragma once

#include <QRawFont>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace quenza {

// Tells whether text needs the Japanese face, which only a Japanese start registers:
// kana, and the CJK characters neither the Chinese face nor the punctuation slices hold,
// such as most of the Japanese simplified kanji (楽, 県). Other text those faces draw whole.
class JapaneseFaceNeed {
public:
    // chineseFamily: the registered Chinese face; empty when it failed, and then every
    // kanji counts as needing the Japanese face. punctuationFamilies: the slices that
    // hold the full-width punctuation (，（）：) the Chinese subset leaves out.
    explicit JapaneseFaceNeed(const QString &chineseFamily, const QStringList &punctuationFamilies = {});

    bool in(QStringView text) const;

private:
    // Loaded at the first kanji: most names have none, and kana decide alone.
    const QRawFont &chinese() const;
    bool inPunctuation(char32_t c) const;

    QString m_chineseFamily;
    QStringList m_punctuationFamilies;
    mutable std::optional<QRawFont> m_chinese;
    mutable std::optional<std::vector<QRawFont>> m_punctuation;
};

} // namespace quenza
