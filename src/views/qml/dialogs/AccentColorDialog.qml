import QtQuick
import QtQuick.Dialogs

// The system's color picker for a custom accent; every change is reported at once.
ColorDialog {
    signal picked(color value)
    onSelectedColorChanged: picked(selectedColor)
}
