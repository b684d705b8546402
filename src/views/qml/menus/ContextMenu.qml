pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// The context menu of a card or row, pin tile, combo or cycle: the items DeckMenus
// made when it opened, placed at the pointer and kept 8 px inside the surface it opens
// on (to the pointer's left near the right edge). Each item acts, then closes the menu.
MenuPanel {
    id: menu
    required property DeckMenus menus
    // The surface the menu opens on, in the window's pixels.
    property rect surface

    objectName: "contextMenu"
    Accessible.name: menus.contextName !== "" ? menus.contextName : Translator.t("unassigned", Translator.revision)
    minimumWidth: 210
    radius: 14
    padding: 6

    readonly property point placed: FormRules.contextMenuPosition(menus.contextPos.x, menus.contextPos.y,
                                                                  width, height, surface)
    x: placed.x
    y: placed.y

    Repeater {
        model: menu.menus.contextItems
        delegate: Item {
            id: row
            required property var modelData
            readonly property bool isDivider: modelData.divider === true
            width: parent ? parent.width : 0
            implicitWidth: isDivider ? 0 : entry.implicitWidth
            implicitHeight: isDivider ? line.implicitHeight : entry.implicitHeight
            MenuDivider { id: line; visible: parent.isDivider }
            MenuItem {
                id: entry
                visible: !parent.isDivider
                objectName: "contextItem-" + (row.modelData.name || "divider")
                label: row.modelData.label !== undefined ? row.modelData.label
                       : row.modelData.labelKey ? Translator.t(row.modelData.labelKey, Translator.revision) : ""
                icon: row.modelData.icon || ""
                danger: row.modelData.danger === true
                check: row.modelData.check === true
                checked: row.modelData.checked === true
                onActivated: menu.menus.activate(row.modelData.action, row.modelData.group || "")
            }
        }
    }

    // A screen reader, which has no pointer to press outside the menu, closes it here: a
    // last item drawn by nothing (the layouts behind are out of its reach meanwhile).
    Item {
        objectName: "readerCloseItem"
        width: parent ? parent.width : 0
        height: 0
        Accessible.role: Accessible.MenuItem
        Accessible.name: Translator.t("close", Translator.revision)
        Accessible.onPressAction: menu.menus.closeContextMenu()
    }
}
