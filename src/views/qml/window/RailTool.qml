import QtQuick
import Quenza

// A side-rail tool: a full-width button (18 px icon above a short label,
// accent while active) with a small settings button that slides in above it
// while the pointer is over the tool.
Item {
    id: tool
    property string iconName
    property string label
    property string tip
    property string settingsTip
    // What a screen reader calls the settings button, which it finds without a pointer.
    property string settingsName
    property bool active: false

    signal clicked()
    signal settingsClicked()

    readonly property bool revealed: hover.hovered

    implicitHeight: main.height
    HoverHandler { id: hover }

    // The settings button's height and its gap above the tool.
    readonly property real settingsHeight: 36
    readonly property real settingsGap: 5

    // Where the pointer keeps the settings button out: the tool, and while the button
    // is out, the button and the gap above the tool too, so the pointer can reach it.
    containmentMask: Item {
        parent: tool
        readonly property real reach: tool.revealed ? tool.settingsHeight + tool.settingsGap : 0
        y: -reach
        width: tool.width
        height: tool.height + reach
    }

    // The settings button is made the first time the pointer comes over the tool.
    FirstUseLoader {
        width: parent.width
        height: tool.settingsHeight
        needed: tool.revealed
        // Bound once made, from hidden, so the first reveal slides in like every later one.
        onLoaded: {
            item.y = Qt.binding(() => tool.revealed ? -item.height - tool.settingsGap : -item.height)
            item.opacity = Qt.binding(() => tool.revealed ? 1 : 0)
        }
        // qmllint disable unqualified
        sourceComponent: PlainButton {
            id: settings
            objectName: "settingsButton"
            y: -height
            opacity: 0
            enabled: tool.revealed
            Behavior on y { NumberAnimation { duration: 140; easing.type: Easing.OutCubic } }
            Behavior on opacity { NumberAnimation { duration: 140 } }
            // The screen reader has its own settings button below, there from the start.
            Accessible.ignored: true
            SystemToolTip.shown: hovered && tool.settingsTip.length > 0
            SystemToolTip.text: tool.settingsTip
            onClicked: tool.settingsClicked()
            Rectangle {
                anchors.fill: parent
                radius: 11
                color: settings.hovered ? Theme.surface2 : Theme.surface
                border.width: 1
                border.color: Theme.hair
            }
            Icon { anchors.centerIn: parent; size: 16; name: "ui-sliders"; color: Theme.textDim }
        }
        // qmllint enable unqualified
    }

    // The settings button as a screen reader finds it: there from the start, where the
    // drawn one slides in, drawn by nothing.
    Item {
        objectName: "readerSettingsButton"
        y: -tool.settingsHeight - tool.settingsGap
        width: parent.width
        height: tool.settingsHeight
        Accessible.role: Accessible.Button
        Accessible.name: tool.settingsName
        Accessible.onPressAction: tool.settingsClicked()
    }

    PlainButton {
        id: main
        objectName: "toolButton"
        width: parent.width
        height: 58
        // Named by what a click does now ("Scan all", "Stop scan"), checked while it runs.
        Accessible.name: tool.tip
        Accessible.checkable: true
        Accessible.checked: tool.active
        SystemToolTip.shown: hovered && tool.tip.length > 0
        SystemToolTip.text: tool.tip
        onClicked: tool.clicked()
        Rectangle {
            anchors.fill: parent
            radius: 13
            color: tool.active ? Theme.accent : main.hovered ? Theme.surface2 : "transparent"
            border.width: tool.active ? 1 : 0
            border.color: Theme.accentEdge
            Behavior on color { ColorAnimation { duration: Theme.surfaceFadeMs } }
        }
        Column {
            anchors.fill: parent
            spacing: 4
            topPadding: 10
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 18
                name: tool.iconName
                color: tool.active ? Theme.onAccent : Theme.text
            }
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                width: main.width - 6
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: tool.label
                color: tool.active ? Theme.onAccent : Theme.textDim
                font.family: Theme.bodyFamily
                font.pixelSize: 11
                font.weight: Font.DemiBold
            }
        }
    }
}
