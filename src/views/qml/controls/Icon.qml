import QtQuick
import Quenza

// One line icon from the icon set, drawn in one color at a square size.
Image {
    id: icon
    property string name: "ui-dots"
    property color color: Theme.text
    property real size: 24

    width: size
    height: size
    source: "image://icon/" + name + "?color=" + encodeURIComponent(String(color))
    sourceSize.width: Math.ceil(size * Screen.devicePixelRatio)
    sourceSize.height: Math.ceil(size * Screen.devicePixelRatio)
    fillMode: Image.PreserveAspectFit
    smooth: true
}
