import QtQuick
import Quenza

// The model's avatar disc in the top bar: the chosen picture (panned and zoomed),
// else the model's icon, else a smile. Hovering lifts it and shows the controls.
Item {
    id: avatar

    required property ModelAvatarView view
    property real size: 187
    readonly property bool hovered: hover.hovered
    readonly property string shown: view.hasPicture ? "picture" : view.modelIcon !== "" ? "modelIcon" : "placeholder"
    property point panStart
    property point pressPoint
    // The leftmost x (in this item's pixels) the hover controls may take: where the disc
    // breaks out over the window's corner, they keep clear of the window's edge.
    property real controlsLeft: 0

    width: size
    height: size

    Item {
        id: disc
        width: avatar.size
        height: avatar.size
        y: avatar.hovered ? -4 : 0
        scale: avatar.hovered ? 1.035 : 1
        Behavior on y { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }

        Rectangle {
            id: circle
            anchors.fill: parent
            radius: width / 2
            color: Theme.surface
            border.color: Theme.hair
            border.width: 1

            // Pictures are cut to the disc inside its border, with a smooth edge on
            // every renderer. Offsets are stored relative to a 174 px view.
            RoundPicture {
                objectName: "avatarPicture"
                visible: avatar.shown === "picture"
                anchors.fill: parent
                anchors.margins: 1
                source: visible ? avatar.view.picture : ""
                zoom: avatar.view.scale
                offset: Qt.point(avatar.view.offsetX * avatar.size / 174, avatar.view.offsetY * avatar.size / 174)
            }
            RoundPicture {
                objectName: "avatarModelIcon"
                visible: avatar.shown === "modelIcon"
                anchors.fill: parent
                anchors.margins: 1
                source: visible ? avatar.view.modelIcon : ""
            }
            IconGlyph {
                objectName: "avatarPlaceholder"
                visible: avatar.shown === "placeholder"
                anchors.centerIn: parent
                icon: "ui-smile"
                size: 92
                color: Theme.accent
            }
        }

        MouseArea {
            id: panArea
            objectName: "panArea"
            anchors.fill: parent
            enabled: avatar.view.hasPicture
            cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
            onPressed: function (mouse) {
                avatar.panStart = Qt.point(avatar.view.offsetX, avatar.view.offsetY)
                avatar.pressPoint = mapToItem(null, mouse.x, mouse.y)
            }
            onPositionChanged: function (mouse) {
                const p = mapToItem(null, mouse.x, mouse.y)
                avatar.view.panTo(avatar.panStart.x, avatar.panStart.y, p.x - avatar.pressPoint.x, p.y - avatar.pressPoint.y)
            }
        }

        // The Change chip as a screen reader finds it, without a pointer: there from the
        // start, where the chip shows, drawn by nothing.
        Item {
            objectName: "readerChangeButton"
            visible: avatar.view.modelLoaded
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 18
            width: 80
            height: 26
            Accessible.role: Accessible.Button
            Accessible.name: Translator.t("avatarPicture", Translator.revision)
            Accessible.onPressAction: picker.open()
        }

        // The hover controls are made the first time the pointer comes over the disc.
        FirstUseLoader {
            // Centred on the disc, unless that would take them past controlsLeft.
            x: Math.max(avatar.controlsLeft, (parent.width - width) / 2)
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 18
            needed: avatar.hovered
            // Bound once made, from 0, so the first hover fades them in like every later one.
            onLoaded: item.opacity = Qt.binding(() => avatar.hovered ? 1 : 0)
            // qmllint disable unqualified
            sourceComponent: Column {
                id: controls
                objectName: "avatarControls"
                spacing: 6
                opacity: 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 180 } }

                Rectangle {
                    objectName: "changeChip"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: avatar.view.modelLoaded
                    width: chipRow.implicitWidth + 18
                    height: 26
                    radius: 13
                    color: Theme.invert
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 5
                        IconGlyph { icon: "ui-camera"; size: 13; color: Theme.onInvert; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            textFormat: Text.PlainText
                            text: Translator.t("avatarChange", Translator.revision)
                            color: Theme.onInvert
                            font.family: Theme.bodyFamily
                            font.pixelSize: 12
                        }
                    }
                    MouseArea { anchors.fill: parent; onClicked: picker.open() }
                }
                ValueSlider {
                    objectName: "zoomSlider"
                    visible: avatar.view.hasPicture
                    accessibleName: Translator.t("avatarZoom", Translator.revision)
                    width: 110
                    from: 1
                    to: 3
                    stepSize: 0.01
                    value: avatar.view.scale
                    onMoved: proposed => avatar.view.setZoom(proposed)
                }
            }
            // qmllint enable unqualified
        }
    }

    HoverHandler { id: hover }

    DesktopFileDialog {
        id: picker
        objectName: "avatarFileDialog"
        purpose: DesktopFileDialog.Picture
        onChosen: file => avatar.view.choosePicture(file)
    }
}
