#pragma once

#include <QRawFont>
#include <QStringView>

#include <optional>

namespace quenza {

// Tells whether text needs the Japanese face, which an English start leaves unregistered:
// kana, and the CJK characters the Chinese face lacks, the Japanese simplified kanji
// (気, 楽) and the full-width punctuation (，（）：), which the bundled Traditional Chinese
// subset leaves out. Other text the Chinese face draws whole.
class JapaneseFaceNeed {
public:
    // chineseFamily: the registered Chinese face; empty when it failed, and then every
    // kanji counts as needing the Japanese face.
    explicit JapaneseFaceNeed(const QString &chineseFamily);

    bool in(QStringView text) const;

private:
    // Loaded at the first kanji: most names have none, and kana decide alone.
    const QRawFont &chinese() const;

    QString m_chineseFamily;
    mutable std::optional<QRawFont> m_chinese;
};

} // namespace quenza
