import QtQuick

// A loader that makes its item the first time `needed` turns true and keeps it from
// then on, so a part that shows only on hover costs nothing until it first does.
Loader {
    property bool needed: false
    active: false
    onNeededChanged: if (needed) active = true
}
