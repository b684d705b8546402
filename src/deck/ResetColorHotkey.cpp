/*
 * Decides by substring search in two stages: the type must mention a color or tint, then the name
 * must contain one of the listed words.
 */
#include "ResetColorHotkey.h"

#include <QStringList>

namespace quenza {

bool isResetColorHotkey(const QString &type, const QString &name)
{
    // Lower case on both sides makes the match ignore case, as the listed words are lower case
    // too.
    const QString lowerType = type.toLower();
    if (!lowerType.contains(QLatin1String("color")) && !lowerType.contains(QLatin1String("colour"))
        && !lowerType.contains(QLatin1String("tint")))
        return false;

    // Spaces are dropped so that "Re Set" becomes "reset" and "原 色" becomes "原色".
    QString compactName;
    for (const QChar c : name.toLower()) {
        if (!c.isSpace())
            compactName += c;
    }
    static const QStringList words = {
        QStringLiteral("原色"), QStringLiteral("还原"),   QStringLiteral("還原"),    QStringLiteral("复原"),
        QStringLiteral("復原"), QStringLiteral("重置"),   QStringLiteral("默认"),    QStringLiteral("預設"),
        QStringLiteral("预设"), QStringLiteral("reset"),  QStringLiteral("default"), QStringLiteral("clear"),
        QStringLiteral("none"), QStringLiteral("normal"),
    };
    for (const QString &word : words) {
        if (compactName.contains(word))
            return true;
    }
    return false;
}

} // namespace quenza
