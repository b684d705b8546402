import QtQuick
import Quenza

// Watches the whole window (its parent should be the window's content item) while
// `active`: a press of any button outside every item in `inside` emits pressedOutside.
// It never takes the press, so the press still reaches what is under the pointer:
// a press on another card both closes a menu and acts on that card.
MouseArea {
    id: watcher

    property bool active: false
    // Items whose area is not outside: the menu's panel and the button that toggles it.
    property var inside: []
    signal pressedOutside()

    anchors.fill: parent
    z: 1000
    enabled: active
    acceptedButtons: Qt.AllButtons
    hoverEnabled: false
    onPressed: mouse => {
        let within = false
        for (let i = 0; i < watcher.inside.length; ++i) {
            const item = watcher.inside[i]
            if (item && item.visible && item.contains(item.mapFromItem(watcher, mouse.x, mouse.y)))
                within = true
        }
        mouse.accepted = false
        if (!within)
            watcher.pressedOutside()
    }
}
