#pragma once

#include <QString>
#include <QStringList>

namespace quenza {

// The line icons compiled into the program (assets/icons.map): the picker's
// ids in picker order, the ids only automatic icons use, and the glyphs of
// the views ("ui-…").
class IconSet {
public:
    static QStringList pickerIds();
    static QStringList automaticIds();
    static QStringList interfaceIds();
    static bool contains(const QString &id);
    // The SVG resource of the id; an unknown id gets the three-dot glyph.
    static QString resourcePath(const QString &id);
    static QString fallbackId() { return QStringLiteral("ui-dots"); }
};

} // namespace quenza
