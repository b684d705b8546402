import QtQuick
import QtQuick.Window

Window {
    id: root
    title: "Quenza"
    width: 1440
    height: 880
    minimumWidth: 1190
    minimumHeight: 620
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    visible: true
}
