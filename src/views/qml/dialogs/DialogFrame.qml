pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// The frame every dialog is drawn in, centred in the dialog layer (`room`):
//   title, subtitle   the head: a 20 px heading, an optional 12 px dim line, and a cross
//                     button that emits closeRequested
//   size              "normal" 460 px, "wide" 560 px or "large" 720 px, never wider than
//                     the layer less 24 px on each side; at most 88 % of the layer high
//   (children)        the body, which scrolls when it is taller than the room left
//   foot, footLeft    the foot's buttons, right-aligned, and those at its left
//                     (a spread foot); 10 px apart; an empty foot is not drawn.
//                     DialogFoot is the usual right side: Cancel and the dialog's own button
// A dialog closes only through its own buttons: the frame never closes itself.
Rectangle {
    id: frame

    property string title
    property string subtitle
    property string size: "normal"
    default property alias content: bodyColumn.data
    property alias foot: footRight.data
    property alias footLeft: footLeftRow.data
    // The body's width, for children that fill it.
    readonly property real bodyWidth: bodyColumn.width
    // The flickable the body scrolls in (lists that drag their rows scroll it at its edges).
    readonly property Flickable bodyScroller: body
    signal closeRequested()

    // Gives the keyboard to the dialog as it opens: its first text or number field, with
    // the value selected so that typing replaces it, or the frame itself when it has none.
    function takeFocus() {
        const field = frame.firstField(bodyColumn)
        if (field) {
            field.forceActiveFocus(Qt.PopupFocusReason)
            field.selectAll()
        } else {
            frame.forceActiveFocus(Qt.PopupFocusReason)
        }
    }
    // The first shown, enabled text input under `item`, in the order the body lays them out.
    function firstField(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (!child.visible || !child.enabled)
                continue
            if (child instanceof TextInput)
                return child
            const inner = frame.firstField(child)
            if (inner)
                return inner
        }
        return null
    }

    // What the frame is sized against and centred in. The dialog layer's loader sizes
    // itself to the frame, so the frame cannot take its room from its parent.
    property Item room: parent

    readonly property real availableWidth: Math.max(0, (room ? room.width : 0) - 48)
    readonly property real availableHeight: Math.max(0, (room ? room.height : 0) - 48)
    readonly property real maxHeight: Math.min(availableHeight, 0.88 * (room ? room.height : 0))
    readonly property bool hasFoot: footRight.children.length > 0 || footLeftRow.children.length > 0

    width: Math.min(size === "large" ? 720 : size === "wide" ? 560 : 460, availableWidth)
    height: Math.min(maxHeight, 22 + head.height + 18 + bodyColumn.implicitHeight + (hasFoot ? foot.height : 22))
    radius: 18
    color: Theme.surface
    border.width: 1
    border.color: Theme.hair
    Accessible.role: Accessible.Dialog
    Accessible.name: title
    Accessible.description: subtitle

    // The float shadow (drawn where shaders run).
    Repeater {
        model: Theme.shadowFloat
        delegate: BoxShadow {
            required property var modelData
            shadow: modelData
            radius: frame.radius
            z: -1
        }
    }

    // Pops in: grows from 96 % and fades in over 200 ms (at once with reduced motion).
    readonly property bool popsIn: !(room && room.reducedMotion === true)
    scale: 0.96
    opacity: 0
    Component.onCompleted: { scale = 1; opacity = 1 }
    Behavior on scale { enabled: frame.popsIn; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
    Behavior on opacity { enabled: frame.popsIn; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

    Item {
        id: head
        x: 24
        y: 22
        width: parent.width - 48
        height: headText.implicitHeight
        Column {
            id: headText
            width: parent.width - 40
            spacing: 4
            Text {
                objectName: "dialogTitle"
                textFormat: Text.PlainText
                width: parent.width
                text: frame.title
                color: Theme.text
                font.family: Theme.headingFamily
                font.pixelSize: 20
                font.weight: Font.Bold
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "dialogSubtitle"
                textFormat: Text.PlainText
                visible: frame.subtitle.length > 0
                width: parent.width
                text: frame.subtitle
                color: Theme.textDim
                font.family: Theme.bodyFamily
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
        }
        Rectangle {
            objectName: "dialogClose"
            anchors.right: parent.right
            anchors.top: parent.top
            width: 30
            height: 30
            radius: 15
            color: closeArea.containsMouse ? Theme.surface2 : "transparent"
            Accessible.role: Accessible.Button
            Accessible.name: Translator.t("close", Translator.revision)
            Accessible.onPressAction: frame.closeRequested()
            IconGlyph { anchors.centerIn: parent; icon: "ui-x"; size: 15; color: Theme.textDim }
            MouseArea {
                id: closeArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: frame.closeRequested()
            }
        }
    }

    Flickable {
        id: body
        objectName: "dialogBody"
        anchors.top: head.bottom
        anchors.topMargin: 18
        anchors.bottom: frame.hasFoot ? foot.top : parent.bottom
        anchors.bottomMargin: frame.hasFoot ? 0 : 22
        x: 24
        width: parent.width - 48
        clip: true
        contentHeight: bodyColumn.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        StepWheel { flickable: body }

        Column {
            id: bodyColumn
            width: body.width
            spacing: 14
        }
    }
    ThinScrollBar { flickable: body }

    // A press anywhere in the dialog outside the field being typed in takes the focus from
    // that field first, so it commits and shows its clamped value before a button acts
    // on it. The press itself goes on to whatever lies under it.
    MouseArea {
        id: focusTaker
        objectName: "focusTaker"
        anchors.fill: parent
        z: 1
        acceptedButtons: Qt.AllButtons
        onPressed: mouse => {
            mouse.accepted = false
            const focused = Window.activeFocusItem
            if (!focused || focused === frame)
                return
            const inside = focused.mapFromItem(focusTaker, mouse.x, mouse.y)
            if (!focused.contains(inside))
                frame.forceActiveFocus(Qt.MouseFocusReason)
        }
    }

    Item {
        id: foot
        visible: frame.hasFoot
        anchors.bottom: parent.bottom
        x: 24
        width: parent.width - 48
        // Where the left and right buttons do not fit side by side (a narrow window, a long
        // language), the left ones take a line of their own above the others.
        readonly property bool stacked: footLeftRow.implicitWidth > 0
                                        && footLeftRow.implicitWidth + 10 + footRight.implicitWidth > width
        height: 18 + (stacked ? footLeftRow.implicitHeight + 10 + footRight.implicitHeight
                              : Math.max(footRight.implicitHeight, footLeftRow.implicitHeight)) + 22
        Row {
            id: footLeftRow
            y: 18
            spacing: 10
        }
        Row {
            id: footRight
            y: foot.stacked ? 18 + footLeftRow.implicitHeight + 10 : 18
            anchors.right: parent.right
            spacing: 10
            layoutDirection: Qt.LeftToRight
        }
    }
}
