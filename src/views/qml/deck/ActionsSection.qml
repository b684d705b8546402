pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// Combos and counted cycles in the action order, with the view switch and the
// add menu (a new combo or a new cycle).
Rectangle {
    id: section

    required property DeckView deck
    property bool reducedMotion: false
    property bool addMenuOpen: false
    // The add menu while it is open, null while it is closed: the window keeps it in a
    // screen reader's reach and takes the rest out.
    readonly property Item shownAddMenu: addMenuOpen ? addMenu : null
    readonly property bool cardView: deck.comboView === "grid"

    radius: Theme.radiusLarge
    color: Theme.surface
    border.color: Theme.hair

    OpaqueCore { rounded: section }

    SectionHeader {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 14
        icon: "ui-link"
        title: Translator.t("secCombos", Translator.revision)
        count: entries.count

        ViewSwitch {
            objectName: "comboViewSwitch"
            current: section.deck.comboView
            onChosen: function (view) { section.deck.setComboView(view) }
        }
        Rectangle {
            id: addButton
            objectName: "addButton"
            readonly property bool available: section.deck.hotkeyCount > 0
            width: 26
            height: 26
            radius: 13
            // Opens and closes its menu; while no model is loaded it says why it does nothing.
            Accessible.role: Accessible.ButtonMenu
            Accessible.name: Translator.t("addAction", Translator.revision)
            Accessible.description: available ? "" : Translator.t("addNeedsModel", Translator.revision)
            Accessible.onPressAction: if (available) section.addMenuOpen = !section.addMenuOpen
            color: available ? Theme.invert : Theme.surface2
            IconGlyph {
                anchors.centerIn: parent
                icon: "ui-plus"
                size: 14
                color: addButton.available ? Theme.onInvert : Theme.textFaint
            }
            MouseArea {
                id: addArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: if (addButton.available) section.addMenuOpen = !section.addMenuOpen
            }
            SystemToolTip.shown: addArea.containsMouse && !available
            SystemToolTip.text: Translator.t("addNeedsModel", Translator.revision)
        }
    }

    // While open it holds the keyboard: nothing typed reaches the search box or the port field.
    ModalScope {
        id: addMenu
        objectName: "addMenu"
        visible: section.addMenuOpen
        held: section.addMenuOpen
        z: 50
        anchors.top: header.bottom
        anchors.right: header.right
        width: 190
        height: menuColumn.implicitHeight + 12
        Accessible.role: Accessible.PopupMenu
        Accessible.name: Translator.t("addAction", Translator.revision)
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.surface
            border.color: Theme.hairStrong
        }
        Column {
            id: menuColumn
            anchors.fill: parent
            anchors.margins: 6
            Repeater {
                model: [
                    { key: "comboHotkeys", icon: "ui-link", kind: "combo" },
                    { key: "newSchedule", icon: "ui-snooze", kind: "schedule" }
                ]
                delegate: Rectangle {
                    id: addItem
                    required property var modelData
                    objectName: "addMenu-" + modelData.kind
                    width: menuColumn.width
                    height: 32
                    radius: 8
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: Translator.t(addItem.modelData.key, Translator.revision)
                    Accessible.onPressAction: addItem.choose()
                    function choose() {
                        section.addMenuOpen = false
                        if (addItem.modelData.kind === "combo")
                            section.deck.openNewComboDialog()
                        else
                            section.deck.openNewCycleDialog()
                    }
                    color: itemArea.containsMouse ? Theme.surface2 : "transparent"
                    Row {
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        IconGlyph { icon: addItem.modelData.icon; size: 14; color: Theme.textDim; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            textFormat: Text.PlainText
                            text: Translator.t(addItem.modelData.key, Translator.revision)
                            color: Theme.text
                            font.family: Theme.bodyFamily
                            font.pixelSize: 13
                        }
                    }
                    MouseArea {
                        id: itemArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: addItem.choose()
                    }
                }
            }
            // A screen reader, which has no pointer to press outside the menu, closes it here: a
            // last item drawn by nothing (the window behind is out of its reach meanwhile).
            Item {
                objectName: "readerCloseItem"
                width: menuColumn.width
                height: 0
                Accessible.role: Accessible.MenuItem
                Accessible.name: Translator.t("close", Translator.revision)
                Accessible.onPressAction: section.addMenuOpen = false
            }
        }
    }

    // A press anywhere outside the add menu (and its button) closes it and still
    // reaches what it pressed.
    OutsidePress {
        parent: section.Window.contentItem
        active: section.addMenuOpen
        inside: [addMenu, addButton]
        onPressedOutside: section.addMenuOpen = false
    }

    ReorderPreview {
        id: actionPreview
        elements: entries
        reducedMotion: section.reducedMotion
    }

    Flickable {
        id: area
        anchors.top: header.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 14
        clip: true
        contentHeight: actionList.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: actionList
            width: area.width
            spacing: section.cardView ? 9 : 8
            Repeater {
                id: entries
                model: section.deck.actions
                delegate: ActionEntry {
                    deck: section.deck
                    list: actionList
                    preview: actionPreview
                    cardView: section.cardView
                    reducedMotion: section.reducedMotion
                    onDroppedAt: function (targetIndex) {
                        const target = entries.itemAt(targetIndex)
                        if (target && target.actionId !== actionId)
                            section.deck.reorderActions(actionId, target.actionId)
                    }
                }
            }
        }

        Text {
            objectName: "comboEmpty"
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
            visible: entries.count === 0
            width: area.width
            topPadding: 30
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Translator.t("comboEmpty", Translator.revision)
            color: Theme.textFaint
            font.family: Theme.bodyFamily
            font.pixelSize: 13
        }
    }
}
