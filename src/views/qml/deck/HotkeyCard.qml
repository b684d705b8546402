import QtQuick
import Quenza

// A hotkey as a square tile of the card grid.
HotkeyFace {
    id: card

    signal menuRequested(real x, real y)

    radius: 14
    hoverScale: 1.02
    hoverDuration: 180

    // Inner accent ring of an on card.
    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: card.radius - 2
        color: "transparent"
        border.width: 1
        border.color: Theme.accent
        visible: card.on && !card.locked
        opacity: 0.5
    }

    Item {
        id: content
        anchors.fill: parent
        anchors.margins: 10

        Row {
            id: topLeft
            spacing: 5
            opacity: card.locked ? 0.4 : 1
            Rectangle {
                objectName: "stateDot"
                width: 9
                height: 9
                radius: 4.5
                anchors.verticalCenter: parent.verticalCenter
                color: card.on ? Theme.accent : Theme.hairStrong
                Rectangle {
                    anchors.centerIn: parent
                    width: 17
                    height: 17
                    radius: 8.5
                    color: Theme.accent
                    opacity: 0.25
                    visible: card.on
                    z: -1
                }
            }
            // Most cards carry no rule: their markers are not made at all.
            Loader {
                id: markers
                anchors.verticalCenter: parent.verticalCenter
                active: card.hasCooldown || card.hasConditions || card.hasAutorevert
                // An empty loader is still an item that every press and release walks while
                // finding its target: hidden while it holds nothing.
                visible: active
                // qmllint disable unqualified
                sourceComponent: RuleMarkers {
                    hasCooldown: card.hasCooldown
                    hasConditions: card.hasConditions
                    hasAutorevert: card.hasAutorevert
                }
                // qmllint enable unqualified
            }
        }

        Item {
            id: centre
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: topLeft.bottom
            anchors.bottom: nameText.top
            width: parent.width
            opacity: card.cooling || card.locked ? 0.4 : 1

            // The bolt placeholder's square sits under the one icon of the card.
            Rectangle {
                objectName: "boltPlaceholder"
                anchors.centerIn: parent
                visible: card.icon === ""
                width: 32
                height: 32
                radius: 9
                color: Theme.surface2
            }
            BreathingIcon {
                id: glyph
                anchors.centerIn: parent
                icon: card.icon !== "" ? card.icon : "ui-bolt"
                size: card.icon !== "" ? 28 : 17
                color: card.on ? Theme.accentDeep : card.icon !== "" ? Theme.text : Theme.textDim
                breathing: card.on
                reducedMotion: card.reducedMotion
            }
        }

        MarqueeText {
            id: nameText
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.rightMargin: 18
            anchors.bottom: keyLabel.visible ? keyLabel.top : parent.bottom
            anchors.bottomMargin: keyLabel.visible ? 2 : 0
            text: card.name
            hovered: card.hovered
            // Dimmed while locked, as its icon, but no less readable than the rest.
            color: card.locked ? Theme.lockedInk : Theme.text
            font.family: Theme.headingFamily
            font.pixelSize: 13
        }

        Text {
            id: keyLabel
            objectName: "keyText"
            textFormat: Text.PlainText
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.rightMargin: 18
            anchors.bottom: parent.bottom
            visible: card.showBindings
            text: card.keyText !== "" ? card.keyText : Translator.t("unassigned", Translator.revision)
            elide: Text.ElideRight
            color: card.locked ? Theme.lockedInk : Theme.textFaint
            font.family: Theme.monoFamily
            font.pixelSize: 11
        }
    }

    // Press and click are handled by the section (it also drags); the small buttons
    // sit above. They are made only while shown: most cards never show them.
    Loader {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 6
        z: 10
        active: card.hovered && !card.cooling && !card.fromItem
        visible: active
        sourceComponent: Item {
            objectName: "menuButton"
            width: 20
            height: 20
            IconGlyph {
                anchors.centerIn: parent
                icon: "ui-dots"
                size: 14
                color: Theme.textDim
            }
            MouseArea {
                anchors.fill: parent
                onClicked: function (mouse) {
                    const p = mapToItem(null, mouse.x, mouse.y)
                    card.menuRequested(p.x, p.y)
                }
            }
        }
    }

    Loader {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 6
        z: 9
        active: card.cooling
        visible: active
        sourceComponent: Rectangle {
            objectName: "coolingBadge"
            width: 23
            height: 23
            radius: 11.5
            color: Theme.surface2
            border.color: Theme.hair
            IconGlyph {
                anchors.centerIn: parent
                icon: "ui-snooze"
                size: 13
                color: Theme.textDim
            }
        }
    }

    Loader {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        z: 10
        active: !card.fromItem && (card.locked || card.hovered)
        visible: active
        // qmllint disable unqualified
        sourceComponent: LockButton {
            objectName: "lockButton"
            size: 17
            locked: card.locked
            onToggled: card.lockToggled()
        }
        // qmllint enable unqualified
    }

    // Over the name and key: the reason is what matters while it shows.
    Loader {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 6
        z: 11
        active: card.refusalKey !== ""
        visible: active
        // qmllint disable unqualified
        sourceComponent: RefusalNote { textKey: card.refusalKey }
        // qmllint enable unqualified
    }

    ruleMarkers: markers
    breathingIcon: glyph
    nameLabel: nameText
}
