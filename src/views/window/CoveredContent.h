#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quenza {

// Holds what lies behind the dialogs and the menus. While `covered` is true a screen
// reader finds nothing in it but `keptInReach` (the button that closes the open menu,
// as a click on it does): no other child, no hit under the pointer; so what a dialog or
// menu hides from the eye is out of the tree too.
// (Qt Quick's own Accessible.ignored only leaves an item out and shows its children.)
// Give it an Accessible attachment where it is used (Accessible.role: Accessible.Pane),
// so that Qt Quick lists it in the window and asks it for its children.
class CoveredContent : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool covered READ covered WRITE setCovered NOTIFY coveredChanged)
    Q_PROPERTY(QQuickItem *keptInReach READ keptInReach WRITE setKeptInReach NOTIFY keptInReachChanged)
public:
    explicit CoveredContent(QQuickItem *parent = nullptr);

    bool covered() const { return m_covered; }
    void setCovered(bool covered);
    QQuickItem *keptInReach() const { return m_keptInReach; }
    void setKeptInReach(QQuickItem *item);

signals:
    void coveredChanged();
    void keptInReachChanged();

private:
    void tellScreenReaders();

    bool m_covered = false;
    QPointer<QQuickItem> m_keptInReach;
};

} // namespace quenza
