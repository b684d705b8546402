import QtQuick

// A button drawn entirely by its children: hover, press and click with the pointer,
// no keyboard focus (the UI has no keyboard shortcuts).
Item {
    id: button
    readonly property bool hovered: area.containsMouse
    readonly property bool pressed: area.pressed
    signal clicked()

    Accessible.role: Accessible.Button
    Accessible.onPressAction: button.clicked()

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
