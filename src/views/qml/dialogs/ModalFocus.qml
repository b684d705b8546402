import QtQuick
import Quenza

// Which dialog or menu is open over the deck, and the keyboard that goes with it. The
// one that opens takes the focus (a dialog gives it to its first field), nothing typed
// while it is open reaches the deck behind (the search box, the port field and its
// Enter), and when the last one closes the focus goes back to the item that had it,
// unless the press that closed a menu put it somewhere else.
Item {
    id: modal

    required property DeckMenus menus
    required property DeckDialogs dialogs
    // The layers that show the dialogs and the menus (each a ModalScope), and what lies
    // behind them: the window's layouts.
    required property Item dialogLayer
    required property Item menuLayer
    required property Item behind

    // "dialog", "mainMenu" or "contextMenu" while one is open; empty while the deck has the keyboard.
    readonly property string openKind: dialogs.isOpen ? "dialog"
                                       : menus.mainMenuOpen ? "mainMenu"
                                       : menus.contextMenuShown ? "contextMenu" : ""
    readonly property bool open: openKind !== ""
    // The layer that holds the keyboard, null while none does.
    readonly property Item holder: openKind === "dialog" ? dialogLayer : open ? menuLayer : null

    // The item behind that had the focus last; it gets it back when the last layer closes.
    property Item returnTo: null
    readonly property Item focused: modal.Window.activeFocusItem

    function within(item, ancestor) {
        for (let i = item; i; i = i.parent) {
            if (i === ancestor)
                return true
        }
        return false
    }
    // Nothing, or the window itself: the keys would go on from there into the deck (Tab).
    function unfocused(item) { return !item || item === modal.Window.contentItem }

    // While one is open the focus never stays behind it, however it got there; elsewhere
    // (a system dialog the open one opened) it may go. While none is, the item behind that
    // has the focus is remembered.
    function keepFocus() {
        const item = modal.focused
        if (!modal.open) {
            if (modal.within(item, modal.behind))
                modal.returnTo = item
        } else if (modal.unfocused(item) || modal.within(item, modal.behind)) {
            modal.holder.forceActiveFocus(Qt.PopupFocusReason)
        }
    }
    // Unless the press that closed a menu put the focus on something behind.
    function giveBack() {
        if (modal.within(modal.focused, modal.behind))
            return
        if (modal.returnTo && modal.returnTo.visible && modal.returnTo.enabled)
            modal.returnTo.forceActiveFocus(Qt.PopupFocusReason)
        else if (modal.Window.contentItem)
            modal.Window.contentItem.forceActiveFocus(Qt.PopupFocusReason)
    }
    onFocusedChanged: keepFocus()
    onHolderChanged: keepFocus()
    onOpenChanged: {
        if (!open)
            giveBack()
    }
}
