/*
 * Sorts each press of the button into a drag or a click: release() asks m_drag, hands a drop to
 * dropped() and passes anything else to the click counter. dropped() works out the quadrant and
 * the docking edge from where the button landed; from then on followDock() slides the window when
 * hover or the panel changes. Changes to what is drawn end in updateInputAreas(), so the area that
 * takes the pointer keeps up with the picture. reset() stops the pending work first and then
 * clears the state.
 */
#include "FloatingButtonControl.h"

#include "base/Logging.h"
#include "views/window/WindowOperations.h"

namespace quenza {

namespace {

// The pace until setFrameMs() brings the display's own: 1000 / 17 is about 59 frames a second.
constexpr int defaultFrameMs = 17;

} // namespace

FloatingButtonControl::FloatingButtonControl(Scheduler &scheduler, WindowOperations &window, QObject *parent)
    : QObject(parent), m_window(window), m_drag(scheduler, window, defaultFrameMs),
      m_clicks(
          scheduler, CompactGeometry::doubleClickMs, [this] { setPanelOpen(!m_panelOpen); },
          [this] {
              // expand() leaves the hint alone and setPanelOpen() hides it only on opening, so it
              // is hidden here.
              setHintShown(false);
              expand();
          }),
      m_dockAnimation(scheduler, window, defaultFrameMs), m_reveal(scheduler, defaultFrameMs), m_hintTimer(scheduler)
{
}

void FloatingButtonControl::setFrameMs(int frameMs)
{
    m_drag.setFrameMs(frameMs);
    m_dockAnimation.setFrameMs(frameMs);
    m_reveal.setFrameMs(frameMs);
}

QString FloatingButtonControl::dockEdgeName() const
{
    switch (m_dock.edge) {
    case DockEdge::Left: return QStringLiteral("left");
    case DockEdge::Right: return QStringLiteral("right");
    case DockEdge::Top: return QStringLiteral("top");
    case DockEdge::Bottom: return QStringLiteral("bottom");
    case DockEdge::None: break;
    }
    return {};
}

void FloatingButtonControl::setPanelOpen(bool open)
{
    if (m_panelOpen == open)
        return;
    m_panelOpen = open;
    // The hint and the open panel exclude each other, so a waiting hint is dropped as well as a
    // visible one.
    if (open) {
        m_hintTimer.stop();
        setHintShown(false);
    }
    emit panelOpenChanged();
    // Closing the panel tucks a docked button away only if the pointer is not on it.
    followDock();
}

void FloatingButtonControl::setPanelShown(bool shown)
{
    if (m_parts.panelShown == shown)
        return;
    m_parts.panelShown = shown;
    updateInputAreas();
}

void FloatingButtonControl::setPanelSize(QSize size)
{
    if (m_parts.panel == size)
        return;
    m_parts.panel = size;
    updateInputAreas();
}

void FloatingButtonControl::setOverlayOpen(bool open)
{
    if (m_parts.overlay == open)
        return;
    m_parts.overlay = open;
    updateInputAreas();
}

void FloatingButtonControl::setInputMasked(bool masked)
{
    // Set before the call below, which returns at once while the flag is false. The panel and
    // overlay setters record their parts even when unmasked, so switching on starts from current
    // values.
    m_inputMasked = masked;
    if (masked) {
        updateInputAreas();
    } else if (const Result<void> set = m_window.setInputAreas({}); !set) {
        qCDebug(lcWin).noquote() << "[win] input areas not cleared:" << set.error();
    }
}

void FloatingButtonControl::updateInputAreas()
{
    if (!m_inputMasked)
        return;
    // The quadrant and the hint have members of their own and are copied in just before use; the
    // panel and overlay setters write to m_parts directly.
    m_parts.quadrant = m_quadrant;
    m_parts.hintShown = m_hintShown;
    if (const Result<void> set = m_window.setInputAreas(CompactGeometry::inputAreas(m_parts)); !set)
        qCDebug(lcWin).noquote() << "[win] input areas not set:" << set.error();
}

void FloatingButtonControl::press(QPointF screen)
{
    m_hintTimer.stop();
    setHintShown(false);
    m_drag.press(screen, m_quadrant);
}

void FloatingButtonControl::move(QPointF screen)
{
    if (!m_drag.move(screen))
        return;
    // The drag has started: the button leaves its edge.
    setHintShown(false);
    // Both steps are needed: a running slide would pull against the drag, and a remembered dock
    // would let the next hover change start a new one.
    m_dockAnimation.stop();
    setDock({});
    emit draggingChanged();
}

void FloatingButtonControl::release()
{
    // A release with no press behind it must not count as a click.
    if (!m_drag.active())
        return;
    const bool wasDragging = m_drag.moved();
    const std::optional<ButtonDrag::Drop> drop = m_drag.release();
    if (wasDragging)
        emit draggingChanged();
    if (drop)
        dropped(*drop);
    else
        m_clicks.click();
}

void FloatingButtonControl::dropped(const ButtonDrag::Drop &drop)
{
    // Without a monitor the drop's own bounding box stands in, so the quadrant and the edge can
    // still be worked out.
    const QRect monitor = m_window.currentMonitor().value_or(drop.boundingBox);
    const QPoint button = drop.buttonPosition;
    const Quadrant quadrant = CompactGeometry::quadrantAt(button, drop.scale, monitor);
    const QPoint offset = CompactGeometry::buttonOffset(quadrant, drop.scale);
    if (quadrant != m_quadrant) {
        // The button moves to another corner of the window and the window moves the other
        // way at once; hidden for two frames, the button shows no jump while both land.
        m_reveal.cancel();
        setButtonShown(false);
        // The pointer rests on the button, but the view may still see the button's old
        // place under it and report that it left: until the button shows again, such a
        // report neither tucks it nor hides the hint's chance.
        m_hoverHeld = m_hovered;
        setQuadrant(quadrant);
        // The offset is the button's place inside the window, so subtracting it keeps the button
        // where it was dropped: a button at x = 1900 with an offset of 300 puts the window at
        // 1600.
        if (const Result<void> moved = m_window.setPhysicalPosition(button - offset); !moved)
            qCDebug(lcWin).noquote() << "[win] quadrant move failed:" << moved.error();
        // The inner request adds the second frame. Cancelling this drops the restoring steps too,
        // so reset() lifts the hold and shows the button itself.
        m_reveal.request([this] {
            m_reveal.request([this] {
                m_hoverHeld = false;
                setButtonShown(true);
            });
        });
    }
    const DockEdge edge = CompactGeometry::dockEdge(button, drop.scale, monitor);
    if (edge == DockEdge::None)
        return;
    // The monitor and scale of the drop are kept, so later slides are worked out from the same
    // numbers.
    setDock(DockRecord{edge, offset, monitor, button, drop.scale});
    followDock();
}

void FloatingButtonControl::setHovered(bool hovered)
{
    // A leave report during the hold is dropped, not queued; an enter report still passes.
    if (m_hovered == hovered || (!hovered && m_hoverHeld))
        return;
    m_hovered = hovered;
    emit hoveredChanged();
    if (hintAllowed()) {
        // The condition is asked again when the delay ends, so the hint follows the state at that
        // moment.
        m_hintTimer.startOneShot(CompactGeometry::hintDelayMs, [this] { setHintShown(hintAllowed()); });
    } else {
        m_hintTimer.stop();
        setHintShown(false);
    }
    followDock();
}

void FloatingButtonControl::expand()
{
    // The panel closes first, so whoever handles the request finds it closed.
    setPanelOpen(false);
    emit expandRequested();
}

void FloatingButtonControl::reset()
{
    m_drag.cancel();
    m_clicks.reset();
    m_dockAnimation.stop();
    m_reveal.cancel();
    m_hoverHeld = false;
    m_hintTimer.stop();
    setHintShown(false);
    setButtonShown(true);
    setDock({});
    setQuadrant({});
    if (m_panelOpen) {
        m_panelOpen = false;
        emit panelOpenChanged();
    }
    if (m_hovered) {
        m_hovered = false;
        emit hoveredChanged();
    }
    // Sent whether or not a drag was under way; listeners read the value again.
    emit draggingChanged();
}

void FloatingButtonControl::setQuadrant(Quadrant quadrant)
{
    if (m_quadrant == quadrant)
        return;
    m_quadrant = quadrant;
    emit quadrantChanged();
    updateInputAreas();
}

void FloatingButtonControl::setHintShown(bool shown)
{
    if (m_hintShown == shown)
        return;
    m_hintShown = shown;
    emit hintShownChanged();
    updateInputAreas();
}

void FloatingButtonControl::setButtonShown(bool shown)
{
    if (m_buttonShown == shown)
        return;
    m_buttonShown = shown;
    emit buttonShownChanged();
}

void FloatingButtonControl::setDock(DockRecord dock)
{
    const bool changed = dock.edge != m_dock.edge;
    // Stored even when the edge is the same, since the position, monitor or scale may differ; the
    // signal tells only of the edge.
    m_dock = dock;
    if (changed)
        emit dockChanged();
}

void FloatingButtonControl::followDock()
{
    if (m_dock.edge == DockEdge::None)
        return;
    m_dockAnimation.start(CompactGeometry::dockedWindowPosition(m_dock, m_hovered || m_panelOpen));
}

} // namespace quenza
