pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// The VTube Studio connections: add a port, one row per instance with its status,
// Reload, and the hint.
Rectangle {
    id: panel

    required property DeckView deck

    radius: Theme.radiusLarge
    color: Theme.surface
    border.color: Theme.hair

    OpaqueCore { rounded: panel }

    function statusColor(tone) {
        return tone === "accent" ? Theme.accent : tone === "danger" ? Theme.danger
             : tone === "cream" ? Theme.cream : Theme.textFaint
    }
    // The status text in the badge: the marker's tone, as dark (or light) as text needs.
    function statusTextColor(tone) {
        return tone === "accent" ? Theme.accentInk : tone === "danger" ? Theme.dangerInk : Theme.textDim
    }

    function addPort() {
        if (deck.addInstanceFromText(portField.text, Translator.t("portLabel")))
            portField.text = ""
    }

    implicitHeight: content.implicitHeight + 28

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        spacing: 10

        SectionHeader {
            width: parent.width
            icon: "ui-plug"
            title: Translator.t("instances", Translator.revision)
            count: rows.count
        }

        Row {
            width: parent.width
            spacing: 6
            TextBox {
                id: portField
                objectName: "portField"
                width: parent.width - addPill.width - 6
                height: 32
                radius: 10
                color: Theme.surface2
                placeholderText: Translator.t("portPlaceholder", Translator.revision)
                inputMethodHints: Qt.ImhDigitsOnly
                // Digits only, at most five; what lies outside the range shows in the note.
                validator: RegularExpressionValidator { regularExpression: /[0-9]{0,5}/ }
                noteText: "1–65535"
                noteColor: text.length > 0 && (Number(text) < 1 || Number(text) > 65535) ? Theme.dangerInk : Theme.textFaint
                font.family: Theme.monoFamily
                font.pixelSize: 12
                onAccepted: panel.addPort()
            }
            Rectangle {
                id: addPill
                objectName: "addPortButton"
                width: addRow.implicitWidth + 20
                height: 32
                radius: 16
                color: Theme.invert
                Accessible.role: Accessible.Button
                Accessible.name: Translator.t("add", Translator.revision)
                Accessible.onPressAction: panel.addPort()
                Row {
                    id: addRow
                    anchors.centerIn: parent
                    spacing: 5
                    IconGlyph { icon: "ui-plus"; size: 13; color: Theme.onInvert; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        textFormat: Text.PlainText
                        text: Translator.t("add", Translator.revision)
                        color: Theme.onInvert
                        font.family: Theme.bodyFamily
                        font.pixelSize: 13
                    }
                }
                MouseArea { anchors.fill: parent; onClicked: panel.addPort() }
            }
        }

        Column {
            width: parent.width
            spacing: 6
            Repeater {
                id: rows
                objectName: "instanceRows"
                model: panel.deck.instances
                delegate: Rectangle {
                    id: instance
                    required property string instanceId
                    required property int port
                    required property string label
                    required property string status
                    required property string statusKey
                    required property string tone
                    required property string adviceKey
                    objectName: "instance-" + instance.instanceId
                    width: parent.width
                    // A status too long for the place beside the port (a refused or a
                    // withdrawn access, with how to ask again) takes a line of its own.
                    readonly property bool badgeBelow: badgeText.implicitWidth + 14
                        > removeButton.x - badge.anchors.rightMargin - info.x - portText.implicitWidth - info.anchors.rightMargin
                    readonly property real headHeight: badgeBelow ? 8 + info.height + 6 + badge.height + 8 : 40
                    // What the user can do about the status, on lines of its own under the rest.
                    height: advice.visible ? headHeight + advice.height + 8 : headHeight
                    radius: 10
                    color: Theme.surface2
                    Rectangle {
                        id: dot
                        objectName: "statusDot"
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        // Beside a status on its own line, the marker stays on the port's line.
                        y: instance.badgeBelow ? info.y + (portText.height - height) / 2 : (instance.headHeight - height) / 2
                        width: 9
                        height: 9
                        radius: 4.5
                        color: panel.statusColor(instance.tone)
                        Rectangle {
                            anchors.centerIn: parent
                            width: 17
                            height: 17
                            radius: 8.5
                            z: -1
                            color: Theme.accent
                            opacity: 0.25
                            visible: instance.tone === "accent"
                        }
                    }
                    Column {
                        id: info
                        anchors.left: dot.right
                        anchors.leftMargin: 9
                        anchors.right: instance.badgeBelow ? removeButton.left : badge.left
                        anchors.rightMargin: 6
                        y: instance.badgeBelow ? 8 : (instance.headHeight - height) / 2
                        Text {
                            id: portText
                            textFormat: Text.PlainText
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            text: "VTS :" + instance.port
                            color: Theme.text
                            font.family: Theme.monoFamily
                            font.pixelSize: 12
                        }
                        Text {
                            textFormat: Text.PlainText
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            Accessible.ignored: text === ""
                            width: parent.width
                            text: instance.label
                            elide: Text.ElideRight
                            color: Theme.textFaint
                            font.family: Theme.bodyFamily
                            font.pixelSize: 11
                        }
                    }
                    Rectangle {
                        id: badge
                        objectName: "statusBadge"
                        anchors.right: removeButton.left
                        anchors.rightMargin: 6
                        y: instance.badgeBelow ? info.y + info.height + 6 : (instance.headHeight - height) / 2
                        height: instance.badgeBelow ? badgeText.height + 6 : 20
                        width: badgeText.width + 14
                        radius: 10
                        color: "transparent"
                        border.color: panel.statusColor(instance.tone)
                        Text {
                            id: badgeText
                            objectName: "statusText"
                            textFormat: Text.PlainText
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            anchors.centerIn: parent
                            width: instance.badgeBelow ? removeButton.x - badge.anchors.rightMargin - info.x - 14 : implicitWidth
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            text: instance.statusKey !== "" ? Translator.t(instance.statusKey, Translator.revision) : instance.status
                            color: panel.statusTextColor(instance.tone)
                            font.family: Theme.bodyFamily
                            font.pixelSize: 11
                        }
                    }
                    Text {
                        id: advice
                        objectName: "statusAdvice"
                        visible: instance.adviceKey !== ""
                        textFormat: Text.PlainText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        Accessible.ignored: !visible
                        x: info.x
                        y: instance.headHeight - 4
                        width: parent.width - x - 10
                        wrapMode: Text.Wrap
                        text: visible ? Translator.t(instance.adviceKey, Translator.revision).replace(/%1/g, instance.port) : ""
                        color: Theme.textDim
                        font.family: Theme.bodyFamily
                        font.pixelSize: 11
                    }
                    Item {
                        id: removeButton
                        objectName: "removeButton"
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        y: instance.badgeBelow ? info.y + (portText.height - height) / 2 : (instance.headHeight - height) / 2
                        width: 18
                        height: 18
                        Accessible.role: Accessible.Button
                        Accessible.name: Translator.t("removeInst", Translator.revision)
                        Accessible.description: portText.text
                        Accessible.onPressAction: panel.deck.removeInstance(instance.instanceId)
                        IconGlyph { anchors.centerIn: parent; icon: "ui-x"; size: 13; color: Theme.textDim }
                        MouseArea {
                            id: removeArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: panel.deck.removeInstance(instance.instanceId)
                        }
                        SystemToolTip.shown: removeArea.containsMouse
                        SystemToolTip.text: Translator.t("removeInst", Translator.revision)
                    }
                }
            }
        }

        // Copies of VTube Studio heard on this network, offered until one is added; below
        // the user's own rows, so that no number of them pushes those out of sight.
        Column {
            objectName: "discoveredOffers"
            width: parent.width
            spacing: 6
            visible: offers.count > 0
            Text {
                textFormat: Text.PlainText
                Accessible.role: Accessible.Heading
                Accessible.name: text
                Accessible.ignored: !visible
                text: Translator.t("discoveredTitle", Translator.revision)
                color: Theme.textDim
                font.family: Theme.bodyFamily
                font.pixelSize: 11
            }
            Repeater {
                id: offers
                model: panel.deck.discovered
                delegate: Rectangle {
                    id: offer
                    required property string instanceId
                    required property int port
                    required property string windowTitle
                    required property bool active
                    objectName: "offer-" + offer.port
                    width: parent.width
                    height: 40
                    radius: 10
                    color: "transparent"
                    border.color: Theme.hairStrong
                    Column {
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.right: offerAdd.left
                        anchors.rightMargin: 6
                        anchors.verticalCenter: parent.verticalCenter
                        Row {
                            spacing: 6
                            Text {
                                id: offerPort
                                textFormat: Text.PlainText
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                                text: "VTS :" + offer.port
                                color: Theme.text
                                font.family: Theme.monoFamily
                                font.pixelSize: 12
                            }
                            Text {
                                textFormat: Text.PlainText
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                                Accessible.ignored: !visible
                                visible: !offer.active
                                text: Translator.t("discoveredApiOff", Translator.revision)
                                color: Theme.dangerInk
                                font.family: Theme.bodyFamily
                                font.pixelSize: 11
                            }
                        }
                        Text {
                            textFormat: Text.PlainText
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            width: parent.width
                            // The instance ID tells apart copies with the same title.
                            text: (offer.windowTitle !== "" ? offer.windowTitle + " · " : "") + offer.instanceId.slice(0, 8)
                            elide: Text.ElideRight
                            color: Theme.textFaint
                            font.family: Theme.bodyFamily
                            font.pixelSize: 11
                        }
                    }
                    Rectangle {
                        id: offerAdd
                        objectName: "addOfferButton"
                        anchors.right: parent.right
                        anchors.rightMargin: 6
                        anchors.verticalCenter: parent.verticalCenter
                        width: offerAddRow.implicitWidth + 16
                        height: 26
                        radius: 13
                        color: Theme.invert
                        Accessible.role: Accessible.Button
                        Accessible.name: Translator.t("add", Translator.revision)
                        Accessible.description: offerPort.text
                        Accessible.onPressAction: panel.deck.addDiscovered(offer.instanceId)
                        Row {
                            id: offerAddRow
                            anchors.centerIn: parent
                            spacing: 4
                            IconGlyph { icon: "ui-plus"; size: 12; color: Theme.onInvert; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                textFormat: Text.PlainText
                                text: Translator.t("add", Translator.revision)
                                color: Theme.onInvert
                                font.family: Theme.bodyFamily
                                font.pixelSize: 12
                            }
                        }
                        MouseArea { anchors.fill: parent; onClicked: panel.deck.addDiscovered(offer.instanceId) }
                    }
                }
            }
        }

        Rectangle {
            objectName: "reloadButton"
            width: parent.width
            height: 34
            radius: 17
            color: "transparent"
            border.color: Theme.hairStrong
            Accessible.role: Accessible.Button
            Accessible.name: Translator.t("reload", Translator.revision)
            Accessible.onPressAction: panel.deck.reloadInstances()
            Row {
                anchors.centerIn: parent
                spacing: 6
                IconGlyph { icon: "ui-reload"; size: 14; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    textFormat: Text.PlainText
                    text: Translator.t("reload", Translator.revision)
                    color: Theme.text
                    font.family: Theme.bodyFamily
                    font.pixelSize: 13
                }
            }
            MouseArea { anchors.fill: parent; onClicked: panel.deck.reloadInstances() }
        }

        Text {
            objectName: "instancesHint"
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            wrapMode: Text.Wrap
            text: Translator.t("instHint", Translator.revision)
            color: Theme.textFaint
            font.family: Theme.bodyFamily
            font.pixelSize: 11
        }
    }
}
