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
    readonly property real fullHeight: sheet.implicitHeight + 2 * 8

    implicitHeight: maxHeight > 0 ? Math.min(maxHeight, fullHeight) : fullHeight
    radius: 12
    color: "transparent"
    border.width: 1
    border.color: Theme.hair
    clip: true

    Flickable {
        id: view
        objectName: "iconGridView"
        anchors.fill: parent
        anchors.margins: 8
        contentWidth: width
        contentHeight: sheet.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        StepWheel { flickable: view }

        readonly property int chosenIndex: grid.dialogs.pickerIcons.indexOf(grid.chosen)
        readonly property int chosenCell: chosenIndex < 0 ? -1 : chosenIndex + sheet.leadingCells
        readonly property int hoveredCell: cellArea.containsMouse ? sheet.cellAt(cellArea.mouseX, cellArea.mouseY) : -1

        Rectangle {
            objectName: "hoverMark"
            visible: view.hoveredCell >= 0 && view.hoveredCell !== view.chosenCell
            x: Math.max(0, view.hoveredCell) % sheet.columns * sheet.pitch
            y: Math.floor(Math.max(0, view.hoveredCell) / sheet.columns) * sheet.pitch
            width: grid.cell
            height: grid.cell
            radius: 9
            color: Theme.surface2
        }
        Rectangle {
            id: chosenMark
            objectName: "chosenMark"
            visible: view.chosenCell > 0
            x: Math.max(0, view.chosenCell) % sheet.columns * sheet.pitch
            y: Math.floor(Math.max(0, view.chosenCell) / sheet.columns) * sheet.pitch
            width: grid.cell
            height: grid.cell
            radius: 9
            color: Theme.accent
            IconGlyph {
                anchors.centerIn: parent
                icon: parent.visible ? grid.chosen : ""
                size: grid.iconSize
                color: Theme.onAccent
            }
        }
        // Every picker icon as one picture; the chosen one is drawn on its mark instead.
        IconSheet {
            id: sheet
            objectName: "iconSheet"
            // Kept in view while the grid scrolls: it paints the rows in view only.
            y: view.contentY
            width: view.width
            height: Math.min(sheet.implicitHeight, view.height)
            viewTop: view.contentY
            icons: grid.dialogs.pickerIcons
            leadingCells: 1
            columns: grid.columns
            cellSize: grid.cell
            gap: 7
            iconSize: grid.iconSize
            color: Theme.text
            hiddenIcon: grid.chosen
        }
        // The upload cell: a dashed edge around the upload glyph, or the uploaded picture.
        Item {
            objectName: "uploadCell"
            Accessible.role: Accessible.Button
            Accessible.name: Translator.t("uploadPng", Translator.revision)
            Accessible.onPressAction: grid.uploadRequested()
            width: grid.cell
            height: grid.cell
            Canvas {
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
            IconGlyph {
                anchors.centerIn: parent
                visible: !grid.chosen.startsWith("img:")
                icon: "ui-image-upload"
                size: grid.iconSize
                color: Theme.text
            }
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
            SystemToolTip.shown: view.hoveredCell === 0
            SystemToolTip.text: Translator.t("uploadPng", Translator.revision)
        }
        // One pointer area for every cell: the cell is found from the position.
        MouseArea {
            id: cellArea
            objectName: "iconCells"
            width: sheet.width
            height: sheet.implicitHeight
            hoverEnabled: true
            cursorShape: view.hoveredCell >= 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: mouse => {
                const cell = sheet.cellAt(mouse.x, mouse.y)
                if (cell === 0)
                    grid.uploadRequested()
                else if (cell > 0)
                    grid.picked(sheet.icons[cell - 1])
            }
        }
    }
}
