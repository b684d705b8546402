pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// A selector: a box showing the chosen option's name that opens a list of the options
// below it, over everything else. Options are {id, name} and may carry a `group`; a
// heading from `groupNames` ({group: text}) starts each group. A press outside closes
// the list. A screen reader sees a combo box named by what it shows, whose press opens
// the list, and the options as list items whose press chooses them.
Rectangle {
    id: box
    property var options: []
    property var groupNames: ({})
    // The chosen option's id: a text or a number, as the options' ids are.
    property var current
    // What the box shows when no option has the current id.
    property string placeholder
    signal chosen(var option)

    readonly property var currentOption: {
        for (let i = 0; i < options.length; ++i)
            if (options[i].id === current)
                return options[i]
        return null
    }
    property bool open: false

    implicitHeight: 38
    radius: 10
    color: Theme.surface2
    border.width: 1
    border.color: open ? Theme.accentEdge : Theme.hair
    Accessible.role: Accessible.ComboBox
    Accessible.name: shown.text
    Accessible.onPressAction: box.open = !box.open

    Text {
        id: shown
        textFormat: Text.PlainText
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: chevron.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: box.currentOption ? box.currentOption.name : box.placeholder
        elide: Text.ElideRight
        color: box.currentOption ? Theme.text : Theme.textFaint
        font.family: Theme.bodyFamily
        font.pointSize: 13.5 * 0.75 // 13.5 px
    }
    IconGlyph {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        icon: "ui-chevron-right"
        rotation: box.open ? -90 : 90
        size: 14
        color: Theme.textDim
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: box.open = !box.open
    }

    readonly property Item overlay: Window.contentItem
    Rectangle {
        id: list
        objectName: "selectList"
        parent: box.overlay
        visible: box.open
        z: 2000
        readonly property point origin: visible ? box.mapToItem(parent, 0, box.height + 4) : Qt.point(0, 0)
        x: origin.x
        y: Math.min(origin.y, (parent ? parent.height : 0) - height - 8)
        width: box.width
        height: Math.min(260, column.implicitHeight + 8)
        radius: 10
        color: Theme.surface
        border.width: 1
        border.color: Theme.hairStrong
        Accessible.role: Accessible.List
        Flickable {
            id: scroller
            anchors.fill: parent
            anchors.margins: 4
            clip: true
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            StepWheel { flickable: scroller }
            Column {
                id: column
                width: scroller.width
                Repeater {
                    model: box.options
                    delegate: Column {
                        id: entry
                        required property var modelData
                        required property int index
                        width: column.width
                        readonly property bool startsGroup: entry.modelData.group !== undefined
                            && (entry.index === 0 || box.options[entry.index - 1].group !== entry.modelData.group)
                        function choose() {
                            box.open = false
                            box.chosen(entry.modelData)
                        }
                        Text {
                            textFormat: Text.PlainText
                            visible: parent.startsGroup
                            leftPadding: 8
                            topPadding: 6
                            bottomPadding: 3
                            text: box.groupNames[entry.modelData.group] || ""
                            color: Theme.textFaint
                            font.family: Theme.bodyFamily
                            font.pointSize: 11.5 * 0.75 // 11.5 px
                            font.weight: Font.DemiBold
                        }
                        Rectangle {
                            width: parent.width
                            height: 32
                            radius: 7
                            color: optionArea.containsMouse ? Theme.surface2 : "transparent"
                            Accessible.role: Accessible.ListItem
                            Accessible.name: entry.modelData.name
                            Accessible.selectable: true
                            Accessible.selected: entry.modelData.id === box.current
                            Accessible.onPressAction: entry.choose()
                            Text {
                                textFormat: Text.PlainText
                                x: 10
                                width: parent.width - 20
                                anchors.verticalCenter: parent.verticalCenter
                                text: entry.modelData.name
                                elide: Text.ElideRight
                                color: entry.modelData.id === box.current ? Theme.accentDeep : Theme.text
                                font.family: Theme.bodyFamily
                                font.pointSize: 13.5 * 0.75 // 13.5 px
                            }
                            MouseArea {
                                id: optionArea
                                anchors.fill: parent
                                hoverEnabled: true
                                onClicked: entry.choose()
                            }
                        }
                    }
                }
            }
        }
    }
    OutsidePress {
        parent: box.overlay
        active: box.open
        inside: [list, box]
        onPressedOutside: box.open = false
    }
}
