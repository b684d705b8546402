import QtQuick
import Quenza

// Says that the settings could not be saved, with the system's reason, until the user
// dismisses it or a later save succeeds.
Rectangle {
    id: banner
    required property SaveFailureNotice notice

    visible: notice.shown
    width: Math.min(640, row.implicitWidth + 28)
    height: 44
    radius: Theme.radiusMedium
    color: Theme.surface
    border.color: Theme.danger

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 14
        Text {
            textFormat: Text.PlainText
            width: Math.min(implicitWidth, 640 - 28 - 14 - dismissText.implicitWidth)
            anchors.verticalCenter: parent.verticalCenter
            text: Translator.t("saveFailed", Translator.revision) + "  (" + banner.notice.reason + ")"
            elide: Text.ElideRight
            color: Theme.text
            font.family: Theme.bodyFamily
            font.pixelSize: 12
        }
        PlainButton {
            objectName: "dismissSaveFailure"
            anchors.verticalCenter: parent.verticalCenter
            width: dismissText.implicitWidth
            height: 24
            onClicked: banner.notice.dismiss()
            Text {
                id: dismissText
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: Translator.t("dismiss", Translator.revision)
                color: parent.hovered ? Theme.text : Theme.textDim
                font.family: Theme.bodyFamily
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
        }
    }
}
