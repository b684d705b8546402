pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// Invisible resize handles along the edges of the window surface: four 6 px
// strips inset 14 px from the corners and four 14 × 14 corner squares.
Item {
    id: zones

    component Zone: MouseArea {
        property int edges
        cursorShape: edges === Qt.TopEdge || edges === Qt.BottomEdge ? Qt.SizeVerCursor
                   : edges === Qt.LeftEdge || edges === Qt.RightEdge ? Qt.SizeHorCursor
                   : edges === (Qt.TopEdge | Qt.LeftEdge) || edges === (Qt.BottomEdge | Qt.RightEdge) ? Qt.SizeFDiagCursor
                   : Qt.SizeBDiagCursor
        onPressed: if (zones.Window.window) zones.Window.window.startSystemResize(edges)
    }

    Zone { objectName: "resizeTop"; edges: Qt.TopEdge; x: 14; y: 0; width: zones.width - 28; height: 6 }
    Zone { objectName: "resizeBottom"; edges: Qt.BottomEdge; x: 14; y: zones.height - 6; width: zones.width - 28; height: 6 }
    Zone { objectName: "resizeLeft"; edges: Qt.LeftEdge; x: 0; y: 14; width: 6; height: zones.height - 28 }
    Zone { objectName: "resizeRight"; edges: Qt.RightEdge; x: zones.width - 6; y: 14; width: 6; height: zones.height - 28 }
    Zone { objectName: "resizeTopLeft"; edges: Qt.TopEdge | Qt.LeftEdge; width: 14; height: 14 }
    Zone { objectName: "resizeTopRight"; edges: Qt.TopEdge | Qt.RightEdge; x: zones.width - 14; width: 14; height: 14 }
    Zone { objectName: "resizeBottomLeft"; edges: Qt.BottomEdge | Qt.LeftEdge; y: zones.height - 14; width: 14; height: 14 }
    Zone { objectName: "resizeBottomRight"; edges: Qt.BottomEdge | Qt.RightEdge; x: zones.width - 14; y: zones.height - 14; width: 14; height: 14 }
}
