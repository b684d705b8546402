import QtQuick
import Quenza

// The layer over both window layouts that holds the main menu and the context menu,
// with the settings files' dialogs of the main menu. While a menu is open, a press
// outside it closes it and still reaches what it pressed.
Item {
    id: layer

    required property DeckMenus menus
    property QtObject shell: null
    // The button that opens and closes the main menu: a press on it is not outside.
    property Item mainMenuButton: null

    Loader {
        id: mainMenu
        active: layer.menus.mainMenuOpen
        readonly property var anchor: layer.menus.mainMenuAnchor
        sourceComponent: MainMenu {
            menus: layer.menus
            onExportRequested: layer.exportSettings()
            onImportRequested: layer.importSettings()
        }
        x: anchor.right !== undefined ? layer.width - anchor.right - width
           : anchor.left !== undefined ? anchor.left : 0
        y: anchor.top !== undefined ? anchor.top
           : anchor.bottom !== undefined ? layer.height - anchor.bottom - height : 0
    }
    OutsidePress {
        active: layer.menus.mainMenuOpen
        inside: [mainMenu, layer.mainMenuButton]
        onPressedOutside: layer.menus.closeMainMenu()
    }

    Loader {
        id: contextMenu
        active: layer.menus.contextMenuOpen && layer.menus.contextKind !== ""
        sourceComponent: ContextMenu {
            menus: layer.menus
            viewport: Qt.size(layer.width, layer.height)
        }
    }
    OutsidePress {
        active: contextMenu.active
        inside: [contextMenu]
        onPressedOutside: layer.menus.closeContextMenu()
    }

    // Export and import: the menu is already closed when their dialogs open.
    SystemDialog {
        id: settingsFile
        file: "SettingsFileDialog.qml"
        property bool saving: false
        onLoaded: item.suggestedFile = layer.menus.suggestedExportFile()
    }
    Connections {
        target: settingsFile.item
        function onChosen(file) {
            if (settingsFile.saving) {
                if (!layer.menus.exportTo(file) && layer.shell)
                    layer.shell.alert(Translator.t("exportFailed", Translator.revision))
            } else if (!layer.menus.importFrom(file) && layer.shell) {
                layer.shell.alert(Translator.t("importFailed", Translator.revision))
            }
        }
    }
    function openSettingsFile(saving) {
        settingsFile.saving = saving
        if (settingsFile.load())
            settingsFile.item.openFor(saving)
    }
    function exportSettings() { openSettingsFile(true) }
    function importSettings() { openSettingsFile(false) }
}
