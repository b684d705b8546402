import QtQuick
import Quenza

// One tab of the category row. While a card is dragged over it, it glows slowly.
Rectangle {
    id: tab

    required property string tabId
    required property int kind
    required property string name
    required property string tabColor
    required property int count
    property bool current: false
    property bool dropHighlight: false
    property bool reducedMotion: false

    signal chosen()

    readonly property alias shaking: shakeMotion.shaking

    function shake() { shakeMotion.start() }

    Accessible.role: Accessible.PageTab
    Accessible.name: label.text
    Accessible.description: countText.visible ? countText.text : ""
    Accessible.selectable: true
    Accessible.selected: current
    Accessible.onPressAction: chosen()

    objectName: "tab-" + tabId
    height: 28
    width: label.implicitWidth + (countText.visible ? countText.implicitWidth + 8 : 0) + 24
    radius: 14
    color: current ? Theme.invert : dropHighlight ? Theme.accentSoft2 : "transparent"
    border.width: dropHighlight ? 2 : 1
    border.color: dropHighlight ? Theme.accent : current ? Theme.invert : Theme.hair
    transform: ShakeMotion { id: shakeMotion }

    Rectangle {
        id: glow
        anchors.fill: parent
        anchors.margins: -4
        radius: tab.radius + 4
        color: "transparent"
        border.width: 3
        border.color: Theme.accent
        visible: tab.dropHighlight
        SequentialAnimation on opacity {
            running: tab.dropHighlight && !tab.reducedMotion && glow.WindowPresence.seen
            loops: Animation.Infinite
            NumberAnimation { from: 0.2; to: 0.7; duration: 900; easing.type: Easing.InOutSine }
            NumberAnimation { from: 0.7; to: 0.2; duration: 900; easing.type: Easing.InOutSine }
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: 8
        Text {
            id: label
            textFormat: Text.PlainText
            text: tab.kind === TabKind.All ? Translator.t("tabAll", Translator.revision)
                : tab.kind === TabKind.Uncategorized ? Translator.t("uncategorized", Translator.revision)
                : tab.name
            color: tab.current ? Theme.onInvert : Theme.text
            font.family: Theme.bodyFamily
            font.pixelSize: 13
        }
        Text {
            id: countText
            textFormat: Text.PlainText
            visible: tab.kind !== TabKind.All
            text: tab.count
            color: tab.current ? Theme.onInvert : tab.dropHighlight ? Theme.text : Theme.textFaint
            font.family: Theme.monoFamily
            font.pixelSize: 11
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: tab.chosen()
    }
}
