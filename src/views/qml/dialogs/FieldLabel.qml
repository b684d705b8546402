import QtQuick
import Quenza

// The small label above a dialog's field.
Text {
    color: Theme.textDim
    font.family: Theme.bodyFamily
    font.pixelSize: 12.5
    font.weight: Font.DemiBold
    bottomPadding: -8
}
