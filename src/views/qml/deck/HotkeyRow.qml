import QtQuick
import Quenza

// A hotkey as a row of the list view.
HotkeyFace {
    id: row

    radius: 10
    hoverScale: 1.008
    hoverDuration: 300
    hoverOvershoot: 1.2
    implicitHeight: 38

    Row {
        id: left
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        opacity: row.locked ? 0.4 : 1

        Item {
            width: 17
            height: 17
            anchors.verticalCenter: parent.verticalCenter
            BreathingIcon {
                id: glyph
                anchors.centerIn: parent
                icon: row.icon !== "" ? row.icon : "ui-bolt"
                size: row.icon !== "" ? 17 : 15
                color: row.on ? Theme.accentDeep : Theme.text
                breathing: row.on
                reducedMotion: row.reducedMotion
            }
        }
    }

    MarqueeText {
        id: nameText
        anchors.left: left.right
        anchors.leftMargin: 8
        anchors.right: right.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        // The refusal's reason stands in its place while it shows.
        visible: row.refusalKey === ""
        text: row.name
        hovered: row.hovered
        // Dimmed while locked, as its icon, but no less readable than the rest.
        color: row.locked ? Theme.lockedInk : Theme.text
        font.family: Theme.bodyFamily
        font.pixelSize: 13
    }

    // In place of the name and key text while VTube Studio's refusal shows: the
    // reason is what matters then, and a narrow row has no room for all three.
    Loader {
        anchors.left: left.right
        anchors.leftMargin: 8
        anchors.right: right.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        active: row.refusalKey !== ""
        // qmllint disable unqualified
        sourceComponent: RefusalNote { textKey: row.refusalKey }
        // qmllint enable unqualified
    }

    Row {
        id: right
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        // Most rows carry no rule: their markers are not made at all.
        Loader {
            id: markers
            anchors.verticalCenter: parent.verticalCenter
            active: row.hasCooldown || row.hasConditions || row.hasAutorevert
            visible: active
            // qmllint disable unqualified
            sourceComponent: RuleMarkers {
                size: 12
                hasCooldown: row.hasCooldown
                hasConditions: row.hasConditions
                hasAutorevert: row.hasAutorevert
            }
            // qmllint enable unqualified
        }
        Text {
            objectName: "keyText"
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            visible: row.showBindings && row.keyText !== "" && row.refusalKey === ""
            text: row.keyText
            color: row.locked ? Theme.lockedInk : Theme.textFaint
            font.family: Theme.monoFamily
            font.pixelSize: 11
        }
        IconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            visible: row.cooling
            icon: "ui-snooze"
            size: 13
            color: Theme.textDim
        }
        LockButton {
            objectName: "lockButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.cooling && !row.fromItem
            size: 15
            locked: row.locked
            onToggled: row.lockToggled()
        }
    }

    ruleMarkers: markers
    breathingIcon: glyph
    nameLabel: nameText
}
