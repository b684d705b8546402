/*
 * Recognises base64 image data URLs by their prefix alone; what follows the comma, even nothing,
 * is not examined.
 */
#include "ImageDataUrl.h"

#include <QRegularExpression>

namespace quenza {

bool isImageDataUrl(const QString &value)
{
    static const QRegularExpression pattern(QStringLiteral("^data:image/[a-z0-9.+\\-]+;base64,"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(value).hasMatch();
}

} // namespace quenza
