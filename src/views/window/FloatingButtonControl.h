#pragma once

#include "base/ScopedTimer.h"
#include "views/compact/ButtonDrag.h"
#include "views/compact/ClickCounter.h"
#include "views/compact/CompactGeometry.h"
#include "views/compact/DockAnimation.h"
#include "views/compact/FramePacer.h"

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace quenza {

class Scheduler;
class WindowOperations;

// The compact window's floating button: clicks and double-clicks, dragging the window
// by it, the quadrant the quick panel unfolds into, docking and tucking at a monitor's
// edge, the hover hint and whether the quick panel is open. QML reports the pointer and
// draws from the properties; every timer runs on the Scheduler and every window move
// goes through the window operations.
class FloatingButtonControl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the UI session")
    Q_PROPERTY(bool panelOpen READ panelOpen WRITE setPanelOpen NOTIFY panelOpenChanged)
    Q_PROPERTY(bool up READ up NOTIFY quadrantChanged)
    Q_PROPERTY(bool left READ left NOTIFY quadrantChanged)
    Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool hintShown READ hintShown NOTIFY hintShownChanged)
    Q_PROPERTY(bool buttonShown READ buttonShown NOTIFY buttonShownChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)
    Q_PROPERTY(QString dockEdge READ dockEdgeName NOTIFY dockChanged)
    // What the compact layout draws besides the button, as it reports it: only the drawn
    // parts take the pointer.
    Q_PROPERTY(bool panelShown READ panelShown WRITE setPanelShown)
    Q_PROPERTY(QSize panelSize READ panelSize WRITE setPanelSize)
    Q_PROPERTY(bool overlayOpen READ overlayOpen WRITE setOverlayOpen)
public:
    FloatingButtonControl(Scheduler &scheduler, WindowOperations &window, QObject *parent = nullptr);

    // The display's frame length: window moves are paced to it.
    void setFrameMs(int frameMs);

    bool panelOpen() const { return m_panelOpen; }
    void setPanelOpen(bool open);
    bool up() const { return m_quadrant.up; }
    bool left() const { return m_quadrant.left; }
    Quadrant quadrant() const { return m_quadrant; }
    bool hovered() const { return m_hovered; }
    bool hintShown() const { return m_hintShown; }
    bool buttonShown() const { return m_buttonShown; }
    bool dragging() const { return m_drag.moved(); }
    const DockRecord &dock() const { return m_dock; }
    QString dockEdgeName() const;
    bool panelShown() const { return m_parts.panelShown; }
    void setPanelShown(bool shown);
    QSize panelSize() const { return m_parts.panel; }
    void setPanelSize(QSize size);
    bool overlayOpen() const { return m_parts.overlay; }
    void setOverlayOpen(bool open);

    // While the compact window shows, only its drawn parts take the pointer; the rest of
    // the transparent window lets clicks through to what lies beneath. Off: the whole
    // window takes them again.
    void setInputMasked(bool masked);

    // The pointer on the button, in logical screen coordinates.
    Q_INVOKABLE void press(QPointF screen);
    Q_INVOKABLE void move(QPointF screen);
    Q_INVOKABLE void release();
    Q_INVOKABLE void setHovered(bool hovered);
    // A press outside the panel and the button, or the window losing focus.
    Q_INVOKABLE void closePanel() { setPanelOpen(false); }
    // The greeting card's Expand: the panel closes and the full window comes back.
    Q_INVOKABLE void expand();

    // A fresh start for each entry into the compact window (and when it is left): panel
    // closed, button at the top-left, not docked; every timer and move stopped.
    void reset();

signals:
    void panelOpenChanged();
    void quadrantChanged();
    void hoveredChanged();
    void hintShownChanged();
    void buttonShownChanged();
    void draggingChanged();
    void dockChanged();
    // Back to the full window.
    void expandRequested();

private:
    void dropped(const ButtonDrag::Drop &drop);
    void setQuadrant(Quadrant quadrant);
    void setHintShown(bool shown);
    void setButtonShown(bool shown);
    void setDock(DockRecord dock);
    // The docked button slides out (hovered or panel open) or tucks away.
    void followDock();
    bool hintAllowed() const { return m_hovered && !m_panelOpen && !m_drag.active(); }
    void updateInputAreas();

    WindowOperations &m_window;
    ButtonDrag m_drag;
    ClickCounter m_clicks;
    DockAnimation m_dockAnimation;
    FramePacer m_reveal;
    ScopedTimer m_hintTimer;
    bool m_panelOpen = false;
    Quadrant m_quadrant;
    bool m_hovered = false;
    // Reports of the pointer leaving are set aside while a dropped button changes corners.
    bool m_hoverHeld = false;
    bool m_hintShown = false;
    bool m_buttonShown = true;
    DockRecord m_dock;
    CompactParts m_parts;
    bool m_inputMasked = false;
};

} // namespace quenza
