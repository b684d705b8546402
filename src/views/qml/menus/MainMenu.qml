pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// The main menu's panel: language, theme color, key texts, export and import,
// clearing the current model, feedback, the log folder, the start at login and the
// control API; the
// program's version at its foot. Choices that change a preference keep it
// open; the others close it before they act.
MenuPanel {
    id: menu
    required property DeckMenus menus
    // The desktop's side (DesktopShell): the log folder and the start at login.
    property QtObject shell: null
    signal exportRequested()
    signal importRequested()

    objectName: "mainMenu"
    Accessible.name: Translator.t("menuT", Translator.revision)
    minimumWidth: 248
    radius: 16
    padding: 7

    // Language: its label, then the three languages under their own names.
    Item {
        width: parent.width
        implicitWidth: segment.implicitWidth + 16
        implicitHeight: languageRow.height + segment.height + 14
        Row {
            id: languageRow
            x: 12
            y: 6
            height: 22
            spacing: 10
            IconGlyph { anchors.verticalCenter: parent.verticalCenter; icon: "ui-globe"; size: 15; color: Theme.textDim }
            Text {
                id: languageLabel
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: Translator.t("language", Translator.revision)
                color: Theme.textDim
                font.family: Theme.bodyFamily
                font.pointSize: 12.5 * 0.75 // 12.5 px
            }
        }
        Rectangle {
            id: segment
            objectName: "languageSegment"
            x: 8
            y: languageRow.y + languageRow.height + 6
            width: parent.width - 16
            implicitWidth: segmentRow.implicitWidth + 6
            height: 34
            radius: 10
            color: Theme.surface2
            // The three languages as a group named by the label above them.
            Accessible.role: Accessible.Grouping
            Accessible.name: languageLabel.text
            Row {
                id: segmentRow
                anchors.fill: parent
                anchors.margins: 3
                Repeater {
                    model: menu.menus.languages
                    delegate: Rectangle {
                        id: language
                        required property string modelData
                        readonly property bool current: menu.menus.language === modelData
                        objectName: "language-" + modelData
                        width: segmentRow.width / 3
                        implicitWidth: languageText.implicitWidth + 20
                        height: segmentRow.height
                        radius: 8
                        color: current ? Theme.invert : languageArea.containsMouse ? Theme.surface : "transparent"
                        Text {
                            id: languageText
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: language.modelData
                            color: parent.current ? Theme.onInvert : Theme.text
                            font.family: Theme.bodyFamily
                            font.pixelSize: 13
                            font.weight: parent.current ? Font.DemiBold : Font.Normal
                        }
                        Accessible.role: Accessible.MenuItem
                        Accessible.name: modelData
                        Accessible.checkable: true
                        Accessible.checked: current
                        Accessible.onPressAction: menu.menus.chooseLanguage(language.modelData)
                        MouseArea {
                            id: languageArea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: menu.menus.chooseLanguage(language.modelData)
                        }
                    }
                }
            }
        }
    }
    MenuDivider {}
    MenuItem {
        objectName: "accentItem"
        icon: "ui-droplet"
        label: Translator.t("accentMenu", Translator.revision)
        onActivated: menu.menus.openDialog(DialogKind.Accent)
    }
    MenuDivider {}
    MenuItem {
        objectName: "showBindingsItem"
        icon: "ui-check"
        iconColor: Theme.accent
        label: Translator.t("showBindings", Translator.revision)
        checkable: true
        checked: menu.menus.showBindings
        onActivated: menu.menus.toggleShowBindings()
        Switch { on: menu.menus.showBindings }
    }
    MenuDivider {}
    MenuItem {
        objectName: "exportItem"
        icon: "ui-upload"
        label: Translator.t("exportCfg", Translator.revision)
        // Told before closing: closing takes this menu away, and its handlers with it.
        onActivated: { menu.exportRequested(); menu.menus.closeMainMenu() }
    }
    MenuItem {
        objectName: "importItem"
        icon: "ui-download"
        label: Translator.t("importCfg", Translator.revision)
        onActivated: { menu.importRequested(); menu.menus.closeMainMenu() }
    }
    MenuItem {
        objectName: "clearAllItem"
        icon: "ui-trash"
        danger: true
        label: Translator.t("clearAll", Translator.revision)
        onActivated: menu.menus.openDialog(DialogKind.ClearAll)
    }
    MenuDivider {}
    MenuItem {
        objectName: "feedbackItem"
        icon: "ui-bulb"
        label: Translator.t("feedbackHelp", Translator.revision)
        onActivated: {
            menu.menus.closeMainMenu()
            // A failure to open the page is ignored.
            Qt.openUrlExternally(menu.menus.feedbackUrl())
        }
    }
    MenuDivider {}
    MenuItem {
        objectName: "logFolderItem"
        icon: "ui-folder"
        label: Translator.t("openLogFolder", Translator.revision)
        onActivated: {
            const shell = menu.shell
            menu.menus.closeMainMenu()
            if (shell)
                shell.openLogFolder()
        }
    }
    MenuItem {
        id: loginStartItem
        objectName: "loginStartItem"
        // The system's own state, read each time the menu opens: the user may change it elsewhere.
        property bool on: menu.shell && menu.shell.startsAtLogin ? menu.shell.startsAtLogin() : false
        icon: "ui-power"
        iconColor: Theme.accent
        label: Translator.t(Qt.platform.os === "windows" ? "startWithWindows" : "startAtLogin", Translator.revision)
        checkable: true
        checked: on
        onActivated: {
            if (menu.shell)
                on = menu.shell.setStartsAtLogin(!on)
        }
        Switch { on: loginStartItem.on }
    }
    MenuDivider {}
    MenuItem {
        objectName: "controlApiItem"
        icon: "ui-plug"
        label: Translator.t("controlApiMenu", Translator.revision)
        onActivated: menu.menus.openDialog(DialogKind.ControlApi)
    }
    Text {
        objectName: "versionText"
        x: 12
        width: parent.width - 24
        height: 26
        verticalAlignment: Text.AlignVCenter
        text: menu.menus.productVersion
        textFormat: Text.PlainText
        color: Theme.textDim
        font.family: Theme.bodyFamily
        font.pointSize: 11.5 * 0.75 // 11.5 px
    }

    component Switch: Rectangle {
        property bool on
        width: 32
        height: 18
        radius: 9
        color: on ? Theme.accent : Theme.hairStrong
        Behavior on color { ColorAnimation { duration: 150 } }
        Rectangle {
            x: parent.on ? parent.width - width - 2 : 2
            y: 2
            width: 14
            height: 14
            radius: 7
            color: parent.on ? Theme.onAccent : Theme.surface
            Behavior on x { NumberAnimation { duration: 150 } }
        }
    }
}
