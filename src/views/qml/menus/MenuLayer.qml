import QtQuick
import Quenza

// The layer over both window layouts that holds the main menu and the context menu,
// with the settings files' dialogs of the main menu. While a menu is open, a press
// outside it closes it and still reaches what it pressed. The open menu holds the
// keyboard (ModalFocus hands it over and takes it back): nothing typed reaches the deck.
// Within the layer the focus is on the open menu's panel, so a screen reader says
// which menu opened.
ModalScope {
    id: menuLayer

    required property DeckMenus menus
    property QtObject shell: null
    // The button that opens and closes the main menu: a press on it is not outside.
    property Item mainMenuButton: null
    // How far in from the layer's edges the surface under it is drawn (the full window's
    // inset): context menus stay on that surface.
    property real inset: 0

    // Both menus are named by their files, so their types load when one first opens and
    // the first frame does not wait for them.
    Loader {
        id: mainMenu
        active: menuLayer.menus.mainMenuOpen
        focus: active
        readonly property var anchor: menuLayer.menus.mainMenuAnchor
        Component.onCompleted: setSource("MainMenu.qml", { menus: menuLayer.menus,
                                                           shell: Qt.binding(() => menuLayer.shell) })
        Connections {
            target: mainMenu.item
            ignoreUnknownSignals: true
            function onExportRequested() { menuLayer.exportSettings() }
            function onImportRequested() { menuLayer.importSettings() }
        }
        x: anchor.right !== undefined ? menuLayer.width - anchor.right - width
           : anchor.left !== undefined ? anchor.left : 0
        y: anchor.top !== undefined ? anchor.top
           : anchor.bottom !== undefined ? menuLayer.height - anchor.bottom - height : 0
    }
    OutsidePress {
        active: menuLayer.menus.mainMenuOpen
        inside: [mainMenu, menuLayer.mainMenuButton]
        onPressedOutside: menuLayer.menus.closeMainMenu()
    }

    Loader {
        id: contextMenu
        active: menuLayer.menus.contextMenuShown
        focus: active
        Component.onCompleted: setSource("ContextMenu.qml", {
            menus: menuLayer.menus,
            surface: Qt.binding(() => Qt.rect(menuLayer.inset, menuLayer.inset, menuLayer.width - 2 * menuLayer.inset,
                                              menuLayer.height - 2 * menuLayer.inset))
        })
    }
    OutsidePress {
        active: contextMenu.active
        inside: [contextMenu.item]
        onPressedOutside: menuLayer.menus.closeContextMenu()
    }

    // Export and import: the menu is already closed when their dialogs open.
    DesktopFileDialog {
        id: exportFile
        objectName: "exportFileDialog"
        purpose: DesktopFileDialog.ExportSettings
        onChosen: file => {
            if (!menuLayer.menus.exportTo(file) && menuLayer.shell)
                menuLayer.shell.alert(Translator.t("exportFailed", Translator.revision))
        }
    }
    DesktopFileDialog {
        id: importFile
        objectName: "importFileDialog"
        purpose: DesktopFileDialog.ImportSettings
        onChosen: file => {
            if (!menuLayer.menus.importFrom(file) && menuLayer.shell)
                menuLayer.shell.alert(Translator.t("importFailed", Translator.revision))
        }
    }
    function openExportDialog() { exportFile.open() }
    function openImportDialog() { importFile.open() }
    // Opened once the main menu that asked has closed.
    function exportSettings() { Qt.callLater(openExportDialog) }
    function importSettings() { Qt.callLater(openImportDialog) }
}
