import QtQuick
import Quenza

// The model's avatar in a small disc: the chosen picture, panned and zoomed as in the
// top bar (offsets are kept relative to a 174 px view), else the model's icon, else a
// smile at 62% of the disc. With no model loaded the smile is shown.
Item {
    id: disc

    required property ModelAvatarView avatar
    property real size: 42
    property color placeholderColor: Theme.accent

    readonly property string shown: !avatar.modelLoaded ? "placeholder"
                                  : avatar.hasPicture ? "picture"
                                  : avatar.modelIcon !== "" ? "modelIcon" : "placeholder"

    width: size
    height: size

    // Cut to the circle where shaders run; the software renderer cuts it square.
    Item {
        anchors.fill: parent
        visible: disc.shown !== "placeholder"
        clip: true
        layer.enabled: visible && GraphicsInfo.api !== GraphicsInfo.Software
        layer.smooth: true
        layer.effect: RoundedClip { radius: width / 2 }

        Image {
            visible: disc.shown === "picture"
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: disc.avatar.offsetX * disc.size / 174
            anchors.verticalCenterOffset: disc.avatar.offsetY * disc.size / 174
            width: disc.size
            height: disc.size
            scale: disc.avatar.scale
            fillMode: Image.PreserveAspectCrop
            source: visible ? disc.avatar.picture : ""
            sourceSize.width: Math.ceil(disc.size * disc.avatar.scale * Screen.devicePixelRatio)
            smooth: true
        }
        Image {
            visible: disc.shown === "modelIcon"
            anchors.fill: parent
            fillMode: Image.PreserveAspectCrop
            source: visible ? disc.avatar.modelIcon : ""
            sourceSize.width: Math.ceil(disc.size * Screen.devicePixelRatio)
            smooth: true
        }
    }

    Icon {
        objectName: "avatarPlaceholder"
        visible: disc.shown === "placeholder"
        anchors.centerIn: parent
        name: "ui-smile"
        size: Math.round(disc.size * 0.62)
        color: disc.placeholderColor
        opacity: 0.72
    }
}
