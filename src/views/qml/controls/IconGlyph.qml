import QtQuick

// An icon reference: an id of the line-icon set drawn in one color, or "img:"
// followed by a picture's data URL.
Image {
    id: glyph

    property string icon
    property color color: "black"
    property real size: 16

    readonly property bool isPicture: icon.startsWith("img:")

    width: size
    height: size
    sourceSize: Qt.size(Math.ceil(size * 2), Math.ceil(size * 2))
    fillMode: Image.PreserveAspectFit
    smooth: true
    asynchronous: false
    source: icon === "" ? ""
          : isPicture ? icon.slice(4)
          : "image://icon/" + encodeURIComponent(icon) + "?color=" + encodeURIComponent(color.toString())
}
