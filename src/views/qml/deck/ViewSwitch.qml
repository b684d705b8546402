pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// Two buttons, cards ("grid") and list ("list"); the current one is raised.
Rectangle {
    id: viewSwitch

    property string current
    signal chosen(string view)

    width: 2 * 24 + 6
    height: 22 + 4
    radius: 8
    color: Theme.surface2

    Row {
        anchors.centerIn: parent
        spacing: 2
        Repeater {
            model: [{ view: "grid", icon: "ui-grid" }, { view: "list", icon: "ui-list" }]
            delegate: Rectangle {
                id: option
                required property var modelData
                objectName: "view-" + modelData.view
                width: 24
                height: 22
                Accessible.role: Accessible.RadioButton
                Accessible.name: Translator.t(option.modelData.view === "grid" ? "viewCards" : "viewList",
                                              Translator.revision)
                Accessible.checkable: true
                Accessible.checked: viewSwitch.current === option.modelData.view
                Accessible.onPressAction: viewSwitch.chosen(option.modelData.view)
                radius: 6
                color: viewSwitch.current === modelData.view ? Theme.surface : "transparent"
                border.width: viewSwitch.current === modelData.view ? 1 : 0
                border.color: Theme.hair
                IconGlyph {
                    anchors.centerIn: parent
                    icon: option.modelData.icon
                    size: 13
                    color: viewSwitch.current === option.modelData.view ? Theme.text : Theme.textFaint
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: viewSwitch.chosen(option.modelData.view)
                }
            }
        }
    }
}
