pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// The combo editor (new and existing combos): name, icon, type and members. It edits
// the deck's combo draft, which reaches the store only through "Save combo".
DialogFrame {
    id: dialog
    required property DeckDialogs dialogs
    property QtObject shell: null
    readonly property ComboDraft draft: dialogs.combo

    size: "wide"
    title: Translator.t("editCombo", Translator.revision)
    subtitle: Translator.t("comboSub", Translator.revision)
    onCloseRequested: dialogs.close()
    Component.onCompleted: {
        if (draft.isNew)
            draft.name = Translator.t("newComboName", Translator.revision)
    }

    FieldLabel { text: Translator.t("nameLabel", Translator.revision) }
    TextBox {
        objectName: "comboName"
        accessibleName: Translator.t("nameLabel", Translator.revision)
        width: dialog.bodyWidth
        height: 38
        radius: 10
        color: Theme.surface2
        font.family: Theme.bodyFamily
        font.pixelSize: 14
        text: dialog.draft.name
        onTextEdited: dialog.draft.name = text
    }

    FieldLabel { text: Translator.t("iconLabel", Translator.revision) }
    IconGrid {
        objectName: "comboIcons"
        width: dialog.bodyWidth
        dialogs: dialog.dialogs
        chosen: dialog.draft.icon
        iconSize: 20
        maxHeight: 180
        onPicked: icon => dialog.draft.icon = icon
        onUploadRequested: upload.open()
    }
    IconUploadPicker {
        id: upload
        dialogs: dialog.dialogs
        shell: dialog.shell
        onUploaded: reference => dialog.draft.icon = reference
    }

    FieldLabel { text: Translator.t("typeLabel", Translator.revision) }
    ChoiceSegments {
        objectName: "comboMode"
        width: dialog.bodyWidth
        current: dialog.draft.mode
        options: [{ value: "toggle", label: Translator.t("toggle", Translator.revision) },
                  { value: "snapshot", label: Translator.t("snapshot", Translator.revision) }]
        onChosen: value => dialog.draft.setMode(value)
    }
    Text {
        objectName: "snapshotHint"
        textFormat: Text.PlainText
        visible: dialog.draft.mode === "snapshot"
        width: dialog.bodyWidth
        topPadding: -6
        text: Translator.t("snapshotCaptured", Translator.revision) + " · " + dialog.draft.members.length
        color: Theme.accentDeep
        font.family: Theme.bodyFamily
        font.pointSize: 12.5 * 0.75 // 12.5 px
        wrapMode: Text.Wrap
    }

    FieldLabel {
        objectName: "membersLabel"
        text: Translator.t("keysCount", Translator.revision) + " (" + dialog.draft.members.length + ")"
    }
    Flow {
        width: dialog.bodyWidth
        spacing: 6
        Repeater {
            model: [{ id: "all", name: Translator.t("tabAll", Translator.revision) }].concat(dialog.draft.categories)
            delegate: Rectangle {
                id: chip
                required property var modelData
                readonly property bool current: dialog.draft.filter === chip.modelData.id
                // A filter of the list below: a radio button, checked while it filters.
                Accessible.role: Accessible.RadioButton
                Accessible.name: chip.modelData.name
                Accessible.checkable: true
                Accessible.checked: current
                Accessible.onPressAction: dialog.draft.filter = chip.modelData.id
                width: chipText.implicitWidth + 22
                height: 28
                radius: 14
                color: current ? Theme.invert : Theme.surface2
                Text {
                    id: chipText
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: chip.modelData.name
                    color: parent.current ? Theme.onInvert : Theme.text
                    font.family: Theme.bodyFamily
                    font.pointSize: 12.5 * 0.75 // 12.5 px
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: dialog.draft.filter = chip.modelData.id
                }
            }
        }
    }
    Rectangle {
        width: dialog.bodyWidth
        height: Math.min(190, memberList.contentHeight + 8)
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: Theme.hair
        ListView {
            id: memberList
            objectName: "memberList"
            anchors.fill: parent
            anchors.margins: 4
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            StepWheel { flickable: memberList }
            model: dialog.draft.listed
            delegate: Rectangle {
                id: member
                required property var modelData
                objectName: "member-" + member.modelData.id
                Accessible.role: Accessible.CheckBox
                Accessible.name: member.modelData.name
                Accessible.description: member.modelData.key
                Accessible.checkable: true
                Accessible.checked: member.modelData.member
                Accessible.onPressAction: dialog.draft.toggleMember(member.modelData.id)
                Accessible.onToggleAction: dialog.draft.toggleMember(member.modelData.id)
                width: memberList.width
                height: 36
                radius: 8
                color: rowArea.containsMouse ? Theme.surface2 : "transparent"
                Rectangle {
                    id: box
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    radius: 4
                    color: member.modelData.member ? Theme.accent : "transparent"
                    border.width: member.modelData.member ? 0 : 1.5
                    border.color: Theme.hairStrong
                    IconGlyph { visible: member.modelData.member; anchors.centerIn: parent; icon: "ui-check"; size: 12; color: Theme.onAccent }
                }
                IconGlyph {
                    id: glyph
                    anchors.left: box.right
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    icon: member.modelData.icon
                    size: 16
                    color: Theme.textDim
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.left: glyph.right
                    anchors.leftMargin: 8
                    anchors.right: keyText.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: member.modelData.name
                    elide: Text.ElideRight
                    color: Theme.text
                    font.family: Theme.bodyFamily
                    font.pointSize: 13.5 * 0.75 // 13.5 px
                }
                Text {
                    id: keyText
                    textFormat: Text.PlainText
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: member.modelData.key
                    color: Theme.textFaint
                    font.family: Theme.monoFamily
                    font.pointSize: 11.5 * 0.75 // 11.5 px
                }
                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: dialog.draft.toggleMember(member.modelData.id)
                }
            }
        }
        ThinScrollBar { flickable: memberList }
    }

    foot: DialogFoot {
        dialogs: dialog.dialogs
        confirmName: "saveComboButton"
        confirmText: Translator.t("saveCombo", Translator.revision)
        onConfirmed: {
            dialog.draft.save()
            dialog.dialogs.close()
        }
    }
}
