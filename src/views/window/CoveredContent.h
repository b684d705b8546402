#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quenza {

// Holds what lies behind the dialogs and the menus. While `covered` is true a screen
// reader finds nothing of it: no child, no hit under the pointer, the item itself
// invisible; so what a dialog or menu hides from the eye is out of the tree too.
// (Qt Quick's own Accessible.ignored only leaves an item out and shows its children.)
// Give it an Accessible attachment where it is used (Accessible.role: Accessible.Pane),
// so that Qt Quick lists it in the window and asks it for its children.
class CoveredContent : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool covered READ covered WRITE setCovered NOTIFY coveredChanged)
public:
    explicit CoveredContent(QQuickItem *parent = nullptr);

    bool covered() const { return m_covered; }
    void setCovered(bool covered);

signals:
    void coveredChanged();

private:
    bool m_covered = false;
};

} // namespace quenza
