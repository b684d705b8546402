import QtQuick
import Quenza

// A dialog button: a pill, "filled" (neutral), "ghost" (outlined), "accent", "danger"
// or "ghostDanger" (outlined in the danger color).
Rectangle {
    id: pill
    property string text
    property string kind: "filled"
    property string icon
    signal clicked()

    readonly property bool ghost: kind === "ghost" || kind === "ghostDanger"
    readonly property color fill: kind === "accent" ? Theme.accent
                                : kind === "danger" ? Theme.dangerFill
                                : kind === "filled" ? Theme.invert : "transparent"
    readonly property color ink: kind === "accent" ? Theme.onAccent
                               : kind === "danger" ? Theme.onDanger
                               : kind === "filled" ? Theme.onInvert
                               : kind === "ghostDanger" ? Theme.dangerInk : Theme.text

    implicitWidth: Math.max(84, label.implicitWidth + (icon ? 22 : 0) + 36)
    implicitHeight: 38
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: ghost && area.containsMouse ? Theme.surface2 : fill
    opacity: !ghost && area.pressed ? 0.85 : 1
    border.width: ghost ? 1 : 0
    border.color: kind === "ghostDanger" ? Qt.rgba(Theme.danger.r, Theme.danger.g, Theme.danger.b, 0.45) : Theme.hairStrong
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: pill.clicked()

    Row {
        anchors.centerIn: parent
        spacing: 6
        IconGlyph {
            visible: pill.icon.length > 0
            anchors.verticalCenter: parent.verticalCenter
            icon: pill.icon
            size: 16
            color: pill.ink
        }
        Text {
            id: label
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            color: pill.ink
            font.family: Theme.bodyFamily
            font.pointSize: 13.5 * 0.75 // 13.5 px
            font.weight: Font.DemiBold
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: pill.clicked()
    }
}
