import QtQuick

// What holds the keyboard while it is open (the dialog layer, the menu layer, the add
// menu): a focus scope in which every key its contents leave unhandled ends, so none
// goes on to the window, where Tab would walk into the deck behind.
FocusScope {
    id: scope

    // For a menu that lives in the deck itself: while true the scope holds the focus, and
    // when let go it gives the focus back to the item that had it. The window's layers
    // leave it false: ModalFocus hands them the focus and takes it back.
    property bool held: false
    property Item heldFrom: null

    function holds(item) {
        for (let i = item; i; i = i.parent) {
            if (i === scope)
                return true
        }
        return false
    }
    onHeldChanged: {
        if (held) {
            const item = scope.Window.activeFocusItem
            scope.heldFrom = scope.holds(item) ? null : item
            scope.forceActiveFocus(Qt.PopupFocusReason)
        } else if (scope.activeFocus) {
            if (scope.heldFrom && scope.heldFrom.visible && scope.heldFrom.enabled)
                scope.heldFrom.forceActiveFocus(Qt.PopupFocusReason)
            else if (scope.Window.contentItem)
                scope.Window.contentItem.forceActiveFocus(Qt.PopupFocusReason)
            scope.heldFrom = null
        }
    }
    Keys.onPressed: event => event.accepted = true
    Keys.onReleased: event => event.accepted = true
}
