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
                    onExpandRequested: layoutFixture.setCompactOpen(false)
                }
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
            tryCompare(hint, "opacity", 1)
            verify(hint.mapToItem(stage, 0, 0).x + hint.width <= stage.width, "the hint stays inside the window")
        }
    }
}
