import QtQuick
import QtTest
import Quenza

Item {
    id: host
    width: 1440
    height: 880

    Component {
        id: stageComponent
        LayoutStage {
            id: stage
            anchors.fill: parent
            switcher: layoutFixture.layout
            FullWindow {
                objectName: "full"
                anchors.fill: parent
                visible: !stage.compactShown
                onCompactRequested: layoutFixture.setCompactOpen(true)
            }
            Loader {
                objectName: "compact"
                anchors.fill: parent
                active: stage.compactShown
                sourceComponent: CompactLayout {
                    control: layoutFixture.floatingButton
                    deck: layoutFixture.deck
                    notice: layoutFixture.saveNotice
                }
            }
        }
    }

    // The compact layout alone, in a window of the compact window's size.
    Component {
        id: compactComponent
        Window {
            width: 420
            height: 620
            visible: true
            color: "transparent"
            property alias layout: layout
            CompactLayout {
                id: layout
                anchors.fill: parent
                control: layoutFixture.floatingButton
                deck: layoutFixture.deck
                reducedMotion: true
            }
        }
    }

    TestCase {
        name: "LayoutSwitch"
        when: windowShown

        property var stage
        property var stageLayer
        property var full

        function init() {
            Translator.use("English")
            layoutFixture.reset(false)
            stage = createTemporaryObject(stageComponent, host)
            verify(stage)
            stageLayer = findChild(stage, "layoutLayer")
            full = findChild(stage, "full")
        }

        function floatingButton() {
            return findChild(stage, "floatingButton")
        }

        function test_compactButtonFadesToTheFloatingButtonAndADoubleClickReturns() {
            mouseClick(findChild(full, "compactButton"))
            compare(layoutFixture.layout.phase, LayoutSwitch.FadingOut)
            verify(!stageLayer.enabled, "the fading view takes no pointer input")
            tryVerify(() => stageLayer.opacity < 1)
            compare(layoutFixture.windowChanges, [])

            layoutFixture.advance(230)
            compare(layoutFixture.windowChanges, ["compact"])
            verify(!full.visible)
            const button = floatingButton()
            verify(button)
            verify(button.visible)
            compare(layoutFixture.layout.phase, LayoutSwitch.FadingIn)
            layoutFixture.advance(480)
            tryCompare(stageLayer, "opacity", 1)
            tryCompare(stageLayer, "scale", 1)
            tryCompare(stageLayer, "y", 0)
            verify(stageLayer.enabled)

            mouseDoubleClickSequence(button)
            compare(layoutFixture.layout.phase, LayoutSwitch.FadingOut)
            layoutFixture.advance(230 + 480)
            compare(layoutFixture.windowChanges, ["compact", "full"])
            verify(full.visible)
            tryCompare(stageLayer, "opacity", 1)
            tryCompare(stageLayer, "scale", 1)
            compare(findChild(stage, "compact").item, null)
        }

        function test_returningBeforeTheSwapEndsFullyVisibleAndUsable() {
            mouseClick(findChild(full, "compactButton"))
            tryVerify(() => stageLayer.opacity < 0.9)
            layoutFixture.setCompactOpen(false)
            tryCompare(stageLayer, "opacity", 1)
            tryCompare(stageLayer, "scale", 1)
            tryCompare(stageLayer, "y", 0)
            verify(stageLayer.enabled)
            verify(full.visible)
            layoutFixture.advance(1000)
            compare(layoutFixture.windowChanges, [])
        }

        function test_reducedMotionSwitchesAtOnce() {
            layoutFixture.reset(true)
            compare(stage.switcher, layoutFixture.layout)
            mouseClick(findChild(full, "compactButton"))
            verify(floatingButton())
            compare(stageLayer.opacity, 1)
            mouseDoubleClickSequence(floatingButton())
            verify(full.visible)
            compare(stageLayer.opacity, 1)
            compare(layoutFixture.windowChanges, ["compact", "full"])
        }

        function test_floatingButtonHint() {
            layoutFixture.setCompactOpen(true)
            layoutFixture.advance(230 + 480)
            const hint = findChild(stage, "floatingButtonHint")
            compare(hint.text, "Double-click to return to full view")
            mouseMove(floatingButton())
            layoutFixture.advance(999)
            compare(hint.opacity, 0)
            layoutFixture.advance(1)
            tryCompare(hint, "opacity", 1)
            const left = hint.mapToItem(stage, 0, 0).x
            verify(left >= 8 && left + hint.width <= stage.width - 8, "the hint stays 8 px inside the window")
        }

        function enterCompact() {
            mouseClick(findChild(full, "compactButton"))
            layoutFixture.advance(230 + 480)
            verify(floatingButton())
            compare(layoutFixture.windowGeometry, Qt.rect(1156, 326, 420, 620))
        }

        SignalSpy {
            id: panelToggles
            signalName: "panelOpenChanged"
        }

        function test_doubleClickReturnsWithoutTogglingThePanel() {
            enterCompact()
            panelToggles.target = layoutFixture.floatingButton
            panelToggles.clear()
            mouseDoubleClickSequence(floatingButton())
            compare(layoutFixture.layout.phase, LayoutSwitch.FadingOut)
            layoutFixture.advance(230 + 480)
            compare(panelToggles.count, 0)
            compare(layoutFixture.windowChanges, ["compact", "full"])
            verify(full.visible)
            compare(layoutFixture.windowGeometry, Qt.rect(160, 90, 1440, 880))
        }

        function test_expandReturnsToTheFullWindow_data() {
            return [
                { tag: "normal", maximized: false, geometry: Qt.rect(160, 90, 1440, 880) },
                { tag: "maximised", maximized: true, geometry: Qt.rect(0, 0, 1920, 1080) },
            ]
        }
        function test_expandReturnsToTheFullWindow(data) {
            layoutFixture.reset(false, data.geometry, data.maximized)
            mouseClick(findChild(full, "compactButton"))
            layoutFixture.advance(230 + 480)
            // A click opens the panel once the double-click window has passed.
            mouseClick(floatingButton())
            layoutFixture.advance(220)
            const panel = findChild(stage, "quickPanel")
            verify(layoutFixture.floatingButton.panelOpen)
            tryCompare(panel, "opacity", 1)

            mouseClick(findChild(stage, "expandButton"))
            verify(!layoutFixture.floatingButton.panelOpen)
            layoutFixture.advance(230 + 480)
            compare(layoutFixture.windowChanges, ["compact", "full"])
            verify(full.visible)
            compare(layoutFixture.windowMaximized, data.maximized)
            if (!data.maximized)
                compare(layoutFixture.windowGeometry, data.geometry)
            else
                compare(layoutFixture.windowGeometry.width, 1440)
        }

        function test_pressOutsideThePanelClosesIt() {
            enterCompact()
            mouseClick(floatingButton())
            layoutFixture.advance(220)
            verify(layoutFixture.floatingButton.panelOpen)
            const panel = findChild(stage, "quickPanel")
            // Inside the panel it stays open; below it, on the bare window, it closes.
            mousePress(panel, 20, 20)
            mouseRelease(panel, 20, 20)
            verify(layoutFixture.floatingButton.panelOpen)
            mouseClick(stage, stage.width - 5, stage.height - 5)
            verify(!layoutFixture.floatingButton.panelOpen)
            layoutFixture.advance(500)
            verify(!layoutFixture.floatingButton.panelOpen)
        }

        function test_saveFailureIsToldInTheCompactPanelOnce_data() {
            return [
                { tag: "中文", text: "無法儲存設定，現在所做的變更可能會遺失。" },
                { tag: "English", text: "Your settings could not be saved; changes made now may be lost." },
                { tag: "日本語", text: "設定を保存できませんでした。今の変更は失われる可能性があります。" },
            ]
        }
        function test_saveFailureIsToldInTheCompactPanelOnce(data) {
            Translator.use(data.tag)
            enterCompact()
            layoutFixture.failSave("No space left on device")
            const mark = findChild(stage, "saveFailedMark")
            verify(mark.visible, "the closed button carries the mark")

            mouseClick(floatingButton())
            layoutFixture.advance(220)
            verify(layoutFixture.floatingButton.panelOpen)
            verify(!mark.visible)
            const note = findChild(stage, "compactSaveNote")
            verify(note.visible)
            compare(findChild(note, "compactSaveNoteText").text, data.text)
            const panel = findChild(stage, "quickPanel")
            const noteLeft = note.mapToItem(panel, 0, 0).x
            verify(noteLeft >= 0 && noteLeft + note.width <= panel.width, "the note keeps to the panel's width")

            // Closed here, it is closed for the full window too, and later failures stay quiet.
            mouseClick(findChild(note, "dismissCompactSaveNote"))
            verify(!note.visible)
            verify(!layoutFixture.saveNotice.shown)
            verify(layoutFixture.floatingButton.panelOpen, "closing the note leaves the panel open")
            layoutFixture.failSave("No space left on device")
            verify(!note.visible)
            mouseClick(stage, stage.width - 5, stage.height - 5)
            verify(!layoutFixture.floatingButton.panelOpen)
            verify(!mark.visible)
        }

        // Only the drawn parts take the pointer: each of them lies inside one of the
        // window's input areas, wherever the quadrant puts the button.
        function test_drawnPartsTakeThePointer_data() {
            return [
                { tag: "top-left", drag: Qt.point(0, 0) },
                { tag: "bottom-right", drag: Qt.point(1300, 700) },
                { tag: "top-right", drag: Qt.point(1300, 0) },
                { tag: "bottom-left", drag: Qt.point(0, 700) }
            ]
        }
        function test_drawnPartsTakeThePointer(data) {
            const control = layoutFixture.floatingButton
            const window = createTemporaryObject(compactComponent, host)
            waitForRendering(window.contentItem)
            const layout = window.layout
            layoutFixture.setInputMasked(true)
            if (data.drag.x !== 0 || data.drag.y !== 0) {
                control.press(Qt.point(500, 500))
                control.move(Qt.point(500 + data.drag.x, 500 + data.drag.y))
                layoutFixture.advance(17)
                control.release()
                layoutFixture.advance(100)
            }
            function covered(item) {
                const r = item.mapToItem(layout, 0, 0, item.width, item.height)
                return layoutFixture.inputAreas.some(function (a) {
                    return r.x >= a.x && r.y >= a.y && r.x + r.width <= a.x + a.width && r.y + r.height <= a.y + a.height
                })
            }
            const button = findChild(layout, "floatingButton")
            verify(covered(button), "the button")
            compare(layoutFixture.inputAreas.length, 1)

            // The hint over a hovered button.
            mouseMove(button)
            layoutFixture.advance(1000)
            const hint = findChild(layout, "floatingButtonHint")
            tryCompare(hint, "opacity", 1)
            verify(covered(hint), "the hint")
            mouseMove(layout, button.x > 200 ? 20 : 400, 300)
            verify(!control.hintShown)

            control.panelOpen = true
            const panel = findChild(layout, "quickPanel")
            tryVerify(function () { return panel.visible && panel.height > 100 })
            verify(covered(panel), "the quick panel")
            control.closePanel()
            tryVerify(function () { return !panel.visible })
            compare(layoutFixture.inputAreas.length, 1)
            layoutFixture.setInputMasked(false)
        }
    }
}
