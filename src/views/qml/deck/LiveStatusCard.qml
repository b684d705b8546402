pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// The active count with the Reset button. Reset switches everything off, then
// the card turns to its back ("Reset complete") and returns.
Item {
    id: card

    required property DeckView deck
    property bool reducedMotion: false
    // "front" or "back": which face the card shows.
    property string face: "front"
    property real turn: 0

    implicitHeight: 212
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
        flip.restart()
    }

    Connections {
        target: card.deck
        function onActiveCountChanged() { card.popNumber() }
    }

    SequentialAnimation {
        id: flip
        ScriptAction { script: card.turn = 90 }
        PauseAnimation { duration: 230 }
        ScriptAction { script: { card.face = "back"; card.turn = 0 } }
        PauseAnimation { duration: 1150 }
        ScriptAction { script: card.turn = 90 }
        PauseAnimation { duration: 230 }
        ScriptAction { script: { card.face = "front"; card.turn = 0 } }
    }

    Rectangle {
        id: surface
        anchors.fill: parent
        radius: Theme.radiusLarge
        color: Theme.surface
        border.color: Theme.hair
        clip: true
        transform: Rotation {
            origin.x: surface.width / 2
            origin.y: surface.height / 2
            axis { x: 0; y: 1; z: 0 }
            angle: card.turn
            Behavior on angle {
                enabled: !card.reducedMotion
                NumberAnimation { duration: 220; easing.type: Easing.InOutCubic }
            }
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
                NumberAnimation { target: washLight; property: "x"; from: -surface.width * 0.6; to: surface.width; duration: 800; easing.type: Easing.OutCubic }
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
}
