import QtQuick
import Quenza

// The icon grid of the combo and icon editors: a dashed upload cell first, then the
// picker's icons; the chosen one is filled with the accent color. While the choice is
// an uploaded picture, the upload cell shows it. Columns are at least 42 px, 7 px apart.
Rectangle {
    id: grid
    required property DeckDialogs dialogs
    property string chosen
    property real iconSize: 20
    // At most this high, scrolling; 0 for as high as all the icons.
    property real maxHeight: 0
    signal picked(string icon)
    signal uploadRequested()

    readonly property int columns: Math.max(1, Math.floor((width - 2 * 8 + 7) / (42 + 7)))
    readonly property real cell: (width - 2 * 8 - (columns - 1) * 7) / columns
    readonly property int rows: Math.ceil((dialogs.pickerIcons.length + 1) / columns)
    readonly property real fullHeight: rows * (cell + 7) - 7 + 2 * 8

    implicitHeight: maxHeight > 0 ? Math.min(maxHeight, fullHeight) : fullHeight
    radius: 12
    color: "transparent"
    border.width: 1
    border.color: Theme.hair
    clip: true

    GridView {
        id: view
        objectName: "iconGridView"
        anchors.fill: parent
        anchors.margins: 8
        cellWidth: grid.cell + 7
        cellHeight: grid.cell + 7
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        model: [""].concat(grid.dialogs.pickerIcons)
        // qmllint disable unqualified
        delegate: Item {
            id: iconCell
            required property string modelData
            required property int index
            width: grid.cell
            height: grid.cell
            readonly property bool upload: iconCell.index === 0
            readonly property bool selected: !upload && grid.chosen === iconCell.modelData

            Rectangle {
                anchors.fill: parent
                radius: 9
                color: parent.selected ? Theme.accent : cellArea.containsMouse ? Theme.surface2 : "transparent"
            }
            IconGlyph {
                anchors.centerIn: parent
                visible: !parent.upload || !grid.chosen.startsWith("img:")
                icon: parent.upload ? "ui-image-upload" : iconCell.modelData
                size: grid.iconSize
                color: parent.selected ? Theme.onAccent : Theme.text
            }
            // The upload cell's dashed edge and picture: made for that one cell only, so
            // the grid's other cells stay a fill, a glyph and a pointer area.
            Loader {
                anchors.fill: parent
                active: parent.upload
                sourceComponent: Item {
                    Canvas {
                        id: dashes
                        anchors.fill: parent
                        readonly property color ink: Theme.hairStrong
                        onInkChanged: requestPaint()
                        onPaint: {
                            const ctx = getContext("2d")
                            ctx.reset()
                            ctx.strokeStyle = ink
                            ctx.lineWidth = 1.2
                            ctx.setLineDash([3, 3])
                            ctx.beginPath()
                            ctx.roundedRect(1, 1, width - 2, height - 2, 9, 9)
                            ctx.stroke()
                        }
                    }
                    // The uploaded picture, in place of the upload glyph.
                    Image {
                        visible: grid.chosen.startsWith("img:")
                        anchors.centerIn: parent
                        width: 27
                        height: 27
                        source: visible ? grid.chosen.slice(4) : ""
                        fillMode: Image.PreserveAspectCrop
                        layer.enabled: visible && GraphicsInfo.api !== GraphicsInfo.Software
                        layer.effect: RoundedClip { area: Qt.rect(0, 0, 27, 27); radius: 6 }
                    }
                }
            }
            MouseArea {
                id: cellArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: parent.upload ? grid.uploadRequested() : grid.picked(iconCell.modelData)
            }
            SystemToolTip.shown: upload && cellArea.containsMouse
        // qmllint enable unqualified
            SystemToolTip.text: Translator.t("uploadPng", Translator.revision)
        }
    }
}
