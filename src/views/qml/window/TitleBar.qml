import QtQuick
import Quenza

// The 36 px title bar: a drag region without a title, with Minimize,
// Maximize and Close at its right (not part of the drag region).
Item {
    id: bar
    signal minimizeClicked()
    signal maximizeClicked()
    signal closeClicked()

    implicitHeight: 36

    MouseArea {
        id: dragRegion
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onPressed: if (bar.Window.window) bar.Window.window.startSystemMove()
        onDoubleClicked: bar.maximizeClicked()
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        WindowButton {
            objectName: "minimizeButton"
            iconName: "ui-minus"
            tip: Translator.t("winMin", Translator.revision)
            onClicked: bar.minimizeClicked()
        }
        WindowButton {
            objectName: "maximizeButton"
            iconName: "ui-square"
            tip: Translator.t("winMax", Translator.revision)
            onClicked: bar.maximizeClicked()
        }
        WindowButton {
            objectName: "closeButton"
            iconName: "ui-x"
            danger: true
            tip: Translator.t("winClose", Translator.revision)
            onClicked: bar.closeClicked()
        }
    }
}
