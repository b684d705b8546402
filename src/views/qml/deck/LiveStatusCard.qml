pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// The active count with the Reset button. Reset switches everything off, then
// the card turns to its back ("Reset complete") and returns.
FlipCard {
    id: card

    required property DeckView deck

    implicitHeight: 212
    radius: Theme.radiusLarge
    color: Theme.surface
    clipsFaces: true
    turnDuration: 220
    swapAfter: 230
    backFor: 1150
    // Below its own height (a low window) the card draws closer around its content, down
    // to this: the number's digits need only its ascent, as they have no descenders.
    readonly property bool tight: height < implicitHeight
    readonly property real minimumHeight: 2 * 12 + label.height + 4 + numberMetrics.ascent + 4 + 40
    FontMetrics {
        id: numberMetrics
        font: number.font
    }

    function popNumber() { pop.restart() }

    function reset() {
        deck.resetAll()
        popNumber()
        wash.restart()
        flip()
    }

    Connections {
        target: card.deck
        function onActiveCountChanged() { card.popNumber() }
    }

    // The wash-and-slice light over the card after a reset.
    Rectangle {
        id: washLight
        objectName: "resetWash"
        width: parent.width * 0.6
        height: parent.height * 2
        y: -parent.height / 2
        rotation: 18
        opacity: 0
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.35) }
            GradientStop { position: 1; color: "transparent" }
        }
        ParallelAnimation {
            id: wash
            NumberAnimation { target: washLight; property: "x"; from: -card.width * 0.6; to: card.width; duration: 800; easing.type: Easing.OutCubic }
            SequentialAnimation {
                NumberAnimation { target: washLight; property: "opacity"; from: 0; to: 1; duration: 200 }
                PauseAnimation { duration: 400 }
                NumberAnimation { target: washLight; property: "opacity"; to: 0; duration: 200 }
            }
        }
    }

    Item {
        id: front
        objectName: "frontFace"
        anchors.fill: parent
        anchors.margins: card.tight ? 12 : 18
        visible: card.face === "front"

        Text {
            id: label
            textFormat: Text.PlainText
            Accessible.role: Accessible.Heading
            Accessible.name: text
            text: Translator.t("liveStatus", Translator.revision)
            color: Theme.textDim
            font.family: Theme.monoFamily
            font.pixelSize: 11
            font.capitalization: Font.AllUppercase
            font.letterSpacing: 1
        }
        Row {
            anchors.top: label.bottom
            anchors.topMargin: 4
            spacing: 10
            Text {
                id: number
                objectName: "activeCount"
                textFormat: Text.PlainText
                // The number and the words beside it, read as one line.
                Accessible.role: Accessible.StaticText
                Accessible.name: text + " " + activeLabel.text
                text: card.deck.activeCount
                color: Theme.accentDeep
                font.family: Theme.headingFamily
                font.pixelSize: 60
                transformOrigin: Item.BottomLeft
                NumberAnimation {
                    id: pop
                    target: number
                    property: "scale"
                    from: card.reducedMotion ? 1 : 0.7
                    to: 1
                    duration: 400
                    easing.type: Easing.OutBack
                    easing.overshoot: 1.4
                }
            }
            Text {
                id: activeLabel
                textFormat: Text.PlainText
                anchors.baseline: number.baseline
                text: Translator.t("btnsActive", Translator.revision)
                color: Theme.textDim
                font.family: Theme.bodyFamily
                font.pixelSize: 13
            }
        }

        Rectangle {
            id: resetButton
            objectName: "resetButton"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 40
            radius: 20
            color: Theme.invert
            clip: true
            Accessible.role: Accessible.Button
            Accessible.name: Translator.t("resetAll", Translator.revision)
            Accessible.onPressAction: card.reset()

            // On hover the label rolls up and a copy of it rolls in from below.
            Item {
                anchors.fill: parent
                Repeater {
                    model: 2
                    delegate: Row {
                        required property int index
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: (resetArea.containsMouse ? index - 1 : index) * resetButton.height
                           + (resetButton.height - height) / 2
                        height: 20
                        spacing: 8
                        Behavior on y { NumberAnimation { duration: 260; easing.type: Easing.OutCubic } }
                        IconGlyph { icon: "ui-stop"; size: 15; color: Theme.onInvert; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            text: Translator.t("resetAll", Translator.revision)
                            color: Theme.onInvert
                            font.family: Theme.bodyFamily
                            font.pixelSize: 13
                        }
                    }
                }
            }
            MouseArea {
                id: resetArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: card.reset()
            }
        }
    }

    Column {
        objectName: "backFace"
        anchors.centerIn: parent
        visible: card.face === "back"
        spacing: 8
        IconGlyph {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: "ui-check"
            size: 32
            color: Theme.accentDeep
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: card.face !== "back"
            text: Translator.t("resetDone", Translator.revision)
            color: Theme.text
            font.family: Theme.headingFamily
            font.pixelSize: 18
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: Translator.t("resetDoneSub", Translator.revision)
            color: Theme.textDim
            font.family: Theme.bodyFamily
            font.pixelSize: 12
        }
    }
}
