#pragma once

#include <QQuickImageProvider>

namespace quenza {

// Serves image://icon/<id>?color=<color>: the icon's line drawing in one
// color (any QColor text, "#" written as %23 or left as is; the theme's
// dark text color when absent), at the requested size or 24 × 24.
// An unknown id draws the three-dot glyph.
class IconImageProvider : public QQuickImageProvider {
public:
    IconImageProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    static constexpr auto providerName = "icon";
};

} // namespace quenza
