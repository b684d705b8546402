import QtQuick
import Quenza

// The 74 px side rail: empty at the top, the Tools group (Scan, Loop) at its
// bottom, a 1 px divider on its right.
Item {
    id: rail
    property bool scanning: false
    property bool loopRunning: false

    signal scanClicked()
    signal scanSettingsClicked()
    signal loopClicked()
    signal loopSettingsClicked()

    implicitWidth: 74

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.hair
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 9
        anchors.rightMargin: 9 + 1
        anchors.bottomMargin: 14
        spacing: 5

        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: Translator.t("tools", Translator.revision).toUpperCase()
            color: Theme.textFaint
            font.family: Theme.monoFamily
            font.pointSize: 9.5 * 0.75 // 9.5 px
            font.letterSpacing: 0.8
        }
        RailTool {
            objectName: "scanTool"
            width: parent.width
            active: rail.scanning
            iconName: rail.scanning ? "ui-stop" : "ui-play"
            label: Translator.t(rail.scanning ? "stopShort" : "scanShort", Translator.revision)
            tip: Translator.t(rail.scanning ? "scanStop" : "scanAll", Translator.revision)
            settingsTip: Translator.t("scanAll", Translator.revision)
            settingsName: Translator.t("scanSettings", Translator.revision)
            onClicked: rail.scanClicked()
            onSettingsClicked: rail.scanSettingsClicked()
        }
        RailTool {
            objectName: "loopTool"
            width: parent.width
            active: rail.loopRunning
            iconName: rail.loopRunning ? "ui-stop" : "ui-reload"
            label: Translator.t("railLoop", Translator.revision)
            tip: Translator.t(rail.loopRunning ? "stopLoop" : "permaTitle", Translator.revision)
            settingsTip: Translator.t("permaTitle", Translator.revision)
            settingsName: Translator.t("loopSettings", Translator.revision)
            onClicked: rail.loopClicked()
            onSettingsClicked: rail.loopSettingsClicked()
        }
    }
}
