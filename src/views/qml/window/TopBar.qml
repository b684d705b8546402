import QtQuick
import Quenza

// The top bar: the model name with the statistics line (its left group
// starts 140 px in, beside the avatar FullWindow draws), the search box and
// the four buttons.
Item {
    id: bar
    property string modelName
    property int connectedCount
    property int instanceCount
    property int activeHotkeys
    property int activeCombos
    property int comboCount
    property bool pinnedTop
    // The main menu is open (below the menu button, over its tooltip's place).
    property bool mainMenuOpen: false
    property alias searchText: search.text
    readonly property Item menuButton: menuButton

    signal searchEdited(string text)
    signal compactClicked()
    signal pinClicked()
    signal themeClicked()
    signal menuClicked(Item button)

    readonly property string shownName: modelName.length > 0 ? modelName.split(" ")[0]
                                                              : Translator.t("noModelLoaded", Translator.revision)
    readonly property bool allConnected: connectedCount > 0 && connectedCount === instanceCount

    implicitHeight: 7 + leftGroup.implicitHeight + 8

    Column {
        id: leftGroup
        x: 140
        y: 7
        spacing: 2
        width: rightGroup.x - x - 16

        // As high as a line of the heading face, with the name on that face's baseline:
        // a name in a script the face lacks (the Chinese or Japanese placeholder) falls
        // back to a face with taller lines and would push the bar and the layout down.
        Item {
            width: parent.width
            height: headingLine.height
            FontMetrics {
                id: headingLine
                font: modelNameText.font
            }
            Text {
                id: modelNameText
                objectName: "modelName"
                textFormat: Text.PlainText
                width: parent.width
                y: headingLine.ascent - baselineOffset
                text: bar.shownName
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
                color: Theme.text
                font.family: Theme.headingFamily
                font.pixelSize: 37
                font.weight: Font.Bold
                Behavior on color { ColorAnimation { duration: Theme.textFadeMs } }
            }
        }
        Row {
            id: statistics
            objectName: "statistics"
            spacing: 6
            // Read as the one line it is shown as.
            Accessible.role: Accessible.StaticText
            Accessible.name: {
                const parts = []
                for (let i = 0; i < statistics.children.length; ++i)
                    parts.push(statistics.children[i].text)
                return parts.join(" ")
            }
            StatText { mono: true; text: bar.connectedCount + "/" + bar.instanceCount; tint: bar.allConnected }
            StatText { text: Translator.t("connected", Translator.revision) }
            StatText { text: "·" }
            StatText { mono: true; text: String(bar.activeHotkeys) }
            StatText { text: Translator.t("hotkeyStatusLabel", Translator.revision) }
            StatText { text: "·" }
            StatText { mono: true; text: bar.activeCombos + "/" + bar.comboCount }
            StatText { text: Translator.t("combos", Translator.revision) }
        }
    }

    component StatText: Text {
        property bool mono: false
        property bool tint: false
        textFormat: Text.PlainText
        color: tint ? Theme.accentInk : Theme.textDim
        font.family: mono ? Theme.monoFamily : Theme.bodyFamily
        font.pixelSize: 13
        font.weight: mono ? Font.Bold : Font.Normal
        Behavior on color { ColorAnimation { duration: Theme.textFadeMs } }
    }

    Row {
        id: rightGroup
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: leftGroup.verticalCenter
        spacing: 10

        TextBox {
            id: search
            objectName: "searchField"
            width: Math.max(190, Math.min(300, bar.width - 140 - 20 - 4 * 50 - 260))
            height: 40
            radius: 12
            iconName: "ui-search"
            placeholderText: Translator.t("searchToggles", Translator.revision)
            font.family: Theme.bodyFamily
            font.pointSize: 13.5 * 0.75 // 13.5 px
            onTextEdited: bar.searchEdited(text)
        }
        TopBarButton {
            objectName: "compactButton"
            iconName: "ui-panel"
            tip: Translator.t("compact", Translator.revision)
            onClicked: bar.compactClicked()
        }
        TopBarButton {
            objectName: "pinButton"
            iconName: "ui-pin"
            highlighted: bar.pinnedTop
            tip: Translator.t("onTop", Translator.revision)
            onClicked: bar.pinClicked()
        }
        TopBarButton {
            objectName: "themeButton"
            iconName: Theme.dark ? "ui-sun" : "ui-moon"
            tip: Translator.t("themeToggle", Translator.revision)
            onClicked: bar.themeClicked()
        }
        TopBarButton {
            id: menuButton
            objectName: "menuButton"
            iconName: "ui-dots"
            tip: Translator.t("menuT", Translator.revision)
            tipAllowed: !bar.mainMenuOpen
            onClicked: bar.menuClicked(menuButton)
        }
    }
}
