import QtQuick
import Quenza

// The panel under the greeting card: the Toggles / Actions switch, the two pages side
// by side of which one shows, and the background-opacity slider.
Rectangle {
    id: body

    required property DeckView deck
    property int comboCount: 0
    property bool live: false
    property bool reducedMotion: false
    property color surfaceColor: Theme.surface
    property int surfaceOpacity: 100
    property real pageHeight: 330
    signal surfaceOpacityMoved(int percent)

    // 0: Toggles, 1: Actions.
    property int page: 0

    radius: 20
    color: surfaceColor
    border.color: Theme.hair
    border.width: 1
    implicitHeight: column.implicitHeight + 20

    Column {
        id: column
        x: 10
        y: 10
        width: parent.width - 20
        spacing: 10

        SegmentSwitch {
            id: segments
            width: parent.width
            current: body.page
            reducedMotion: body.reducedMotion
            firstLabel: Translator.t("hotkeyPanelTitle", Translator.revision)
            firstCount: body.deck.miniTileCount
            secondLabel: Translator.t("secCombos", Translator.revision)
            secondCount: body.comboCount
            onChosen: function (index) { body.page = index }
        }

        // Both pages side by side; the strip slides by one page width.
        Item {
            width: parent.width
            height: body.pageHeight
            clip: true

            Row {
                id: strip
                x: -body.page * parent.width
                Behavior on x {
                    enabled: !body.reducedMotion
                    NumberAnimation { duration: 500; easing.type: Easing.OutCubic }
                }

                TogglesPage {
                    objectName: "togglesPage"
                    width: column.width
                    height: body.pageHeight
                    deck: body.deck
                    live: body.live && body.page === 0
                    reducedMotion: body.reducedMotion
                }
                ActionsPage {
                    objectName: "actionsPage"
                    width: column.width
                    height: body.pageHeight
                    deck: body.deck
                    live: body.live && body.page === 1
                    reducedMotion: body.reducedMotion
                }
            }
        }

        Row {
            objectName: "opacityFooter"
            width: parent.width
            height: 24
            spacing: 8
            IconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                icon: "ui-droplet"
                size: 15
                color: Theme.textDim
            }
            ValueSlider {
                objectName: "opacitySlider"
                accessibleName: Translator.t("bgOpacity", Translator.revision)
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 15 - 8 - 8 - percent.width
                from: 25
                to: 100
                stepSize: 1
                value: body.surfaceOpacity
                onMoved: function (proposed) { body.surfaceOpacityMoved(Math.round(proposed)) }
                SystemToolTip.text: Translator.t("bgOpacity", Translator.revision)
                SystemToolTip.shown: sliderHover.hovered
                HoverHandler { id: sliderHover }
            }
            Text {
                id: percent
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                width: 38
                horizontalAlignment: Text.AlignRight
                text: body.surfaceOpacity + "%"
                color: Theme.textDim
                font.family: Theme.monoFamily
                font.pixelSize: 11
            }
        }
    }
}
