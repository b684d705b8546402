import QtQuick
import Quenza

// The card above the quick panel: the avatar with the active count, the model's first
// word, and Reset, Always on top and Expand. Reset turns the card to its back
// ("Reset complete") and back again.
FlipCard {
    id: card

    required property FloatingButtonControl control
    required property DeckView deck
    property string modelName
    property bool pinnedTop: false
    property int activeCount: 0
    property color surfaceColor: Theme.surface
    signal pinnedTopToggleRequested()

    implicitHeight: 62
    radius: 22
    color: card.surfaceColor

    function reset() {
        deck.resetAll()
        flip()
    }

    Row {
        objectName: "frontFace"
        visible: card.face === "front"
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Item {
            width: 42
            height: 42
            anchors.verticalCenter: parent.verticalCenter
            Rectangle {
                anchors.fill: parent
                radius: 21
                color: Theme.surface2
                border.color: Theme.hair
                CompactAvatar {
                    anchors.fill: parent
                    avatar: card.deck.avatar
                    size: 42
                }
            }
            Rectangle {
                objectName: "greetingBadge"
                visible: card.activeCount > 0
                height: 19
                width: Math.max(19, countText.implicitWidth + 8)
                radius: 9.5
                x: parent.width - width + 4
                y: parent.height - height + 4
                color: Theme.accent
                border.width: 1.5
                border.color: Theme.surface
                Text {
                    id: countText
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: card.activeCount
                    color: Theme.onAccent
                    font.family: Theme.monoFamily
                    font.pointSize: 10.5 * 0.75 // 10.5 px
                    font.bold: true
                }
            }
        }

        Text {
            objectName: "greetingName"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            width: card.width - 10 - 42 - 10 - buttons.width - 20
            elide: Text.ElideRight
            text: card.modelName !== "" ? card.modelName.split(" ")[0]
                                              : Translator.t("noModelLoaded", Translator.revision)
            color: Theme.text
            font.family: Theme.headingFamily
            font.pixelSize: 17
        }
    }

    Row {
        objectName: "backFace"
        visible: card.face === "back"
        anchors.centerIn: parent
        spacing: 8
        IconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            icon: "ui-check"
            size: 20
            color: Theme.accentDeep
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: Translator.t("resetDone", Translator.revision)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            color: Theme.text
            font.family: Theme.headingFamily
            font.pixelSize: 15
        }
    }

    Row {
        id: buttons
        visible: card.face === "front"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        CardButton {
            objectName: "resetButton"
            icon: "ui-stop"
            tip: Translator.t("resetAll", Translator.revision)
            onClicked: card.reset()
        }
        CardButton {
            objectName: "pinTopButton"
            toggle: true
            icon: "ui-pin"
            tip: Translator.t("pinTop", Translator.revision)
            highlighted: card.pinnedTop
            onClicked: card.pinnedTopToggleRequested()
        }
        CardButton {
            objectName: "expandButton"
            icon: "ui-expand"
            tip: Translator.t("expand", Translator.revision)
            onClicked: card.control.expand()
        }
    }
}
