import QtQuick

// A layer over the deck that holds the keyboard while what it shows is open (the dialog
// layer, the menu layer): a focus scope in which every key its contents leave unhandled
// ends, so none goes on to the window, where Tab would walk into the deck behind.
FocusScope {
    Keys.onPressed: event => event.accepted = true
    Keys.onReleased: event => event.accepted = true
}
