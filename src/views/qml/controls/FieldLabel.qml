import QtQuick
import Quenza

// The small label above a dialog's field.
Text {
    textFormat: Text.PlainText
    color: Theme.textDim
    font.family: Theme.bodyFamily
    font.pointSize: 12.5 * 0.75 // 12.5 px
    font.weight: Font.DemiBold
    bottomPadding: -8
}
