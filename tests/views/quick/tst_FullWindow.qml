import QtQuick
import QtTest
import Quenza

Item {
    id: host
    width: 1440
    height: 880

    Component {
        id: windowComponent
        FullWindow {
            anchors.fill: parent
            modelName: "Hiyori Momose"
            connectedCount: 1
            instanceCount: 2
        }
    }

    SignalSpy { id: minimizeSpy; signalName: "minimizeRequested" }
    SignalSpy { id: maximizeSpy; signalName: "maximizeToggleRequested" }
    SignalSpy { id: closeSpy; signalName: "closeRequested" }
    SignalSpy { id: compactSpy; signalName: "compactRequested" }
    SignalSpy { id: pinSpy; signalName: "pinnedTopToggleRequested" }
    SignalSpy { id: themeSpy; signalName: "themeToggleRequested" }
    SignalSpy { id: menuSpy; signalName: "mainMenuRequested" }
    SignalSpy { id: scanSettingsSpy; signalName: "scanSettingsRequested" }

    TestCase {
        name: "FullWindow"
        when: windowShown

        property var frame

        function init() {
            Translator.use("English")
            frame = createTemporaryObject(windowComponent, host)
            verify(frame)
            for (const spy of [minimizeSpy, maximizeSpy, closeSpy, compactSpy, pinSpy, themeSpy, menuSpy, scanSettingsSpy]) {
                spy.target = frame
                spy.clear()
            }
        }

        function child(name) {
            const item = findChild(frame, name)
            verify(item, name)
            return item
        }

        function test_titleBarButtons() {
            mouseClick(child("minimizeButton"))
            mouseClick(child("maximizeButton"))
            mouseClick(child("closeButton"))
            compare(minimizeSpy.count, 1)
            compare(maximizeSpy.count, 1)
            compare(closeSpy.count, 1)
            compare(child("minimizeButton").tip, "Minimize")
            compare(child("maximizeButton").tip, "Maximize")
            compare(child("closeButton").tip, "Close")
        }

        function test_topBarButtons() {
            mouseClick(child("compactButton"))
            mouseClick(child("pinButton"))
            mouseClick(child("themeButton"))
            mouseClick(child("menuButton"))
            compare(compactSpy.count, 1)
            compare(pinSpy.count, 1)
            compare(themeSpy.count, 1)
            compare(menuSpy.count, 1)
            // The menu button sits near the top right: the menu opens below it.
            const button = child("menuButton")
            const rect = button.mapToItem(frame, 0, 0, button.width, button.height)
            const anchor = menuSpy.signalArguments[0][0]
            compare(anchor.top, rect.y + rect.height + 6)
            compare(anchor.right, frame.width - (rect.x + rect.width))
            verify(anchor.bottom === undefined)
        }

        function test_mainMenuAnchor_data() {
            return [
                { tag: "upper half opens below", rect: Qt.rect(1300, 60, 40, 40), top: 106, bottom: undefined, right: 100 },
                { tag: "lower part opens above", rect: Qt.rect(1300, 700, 40, 40), top: undefined, bottom: 186, right: 100 },
                { tag: "bottom just past 55% opens above", rect: Qt.rect(100, 446, 40, 40), top: undefined, bottom: 440, right: 1300 },
                { tag: "right edge keeps 8 px", rect: Qt.rect(1420, 60, 40, 40), top: 106, bottom: undefined, right: 8 },
            ]
        }
        function test_mainMenuAnchor(data) {
            const anchor = frame.mainMenuAnchor(data.rect, 1440, 880)
            compare(anchor.top, data.top)
            compare(anchor.bottom, data.bottom)
            compare(anchor.right, data.right)
        }

        function test_texts() {
            compare(child("modelName").text, "Hiyori")
            frame.modelName = ""
            compare(child("modelName").text, "No model loaded")
            Translator.use("中文")
            compare(child("modelName").text, "未讀取模型")
            compare(child("minimizeButton").tip, "最小化")
            compare(child("searchField").placeholderText, "搜尋切換按鍵")
        }

        // The name sits on the heading face's baseline and the bar keeps its height,
        // whatever script the name is in: nothing below it moves when a model loads.
        function test_topBarKeepsItsHeightForEveryName_data() {
            return [
                { tag: "Chinese placeholder", language: "中文", name: "" },
                { tag: "Japanese placeholder", language: "日本語", name: "" },
                { tag: "English placeholder", language: "English", name: "" },
                { tag: "a Japanese model name", language: "English", name: "桜ミク" }
            ]
        }
        function test_topBarKeepsItsHeightForEveryName(data) {
            const bar = child("topBar")
            const latinHeight = bar.height
            const latinStatistics = child("statistics").mapToItem(frame, 0, 0).y
            const name = child("modelName")
            const latinBaseline = name.mapToItem(frame, 0, name.baselineOffset).y
            Translator.use(data.language)
            frame.modelName = data.name
            compare(bar.height, latinHeight)
            compare(child("statistics").mapToItem(frame, 0, 0).y, latinStatistics)
            compare(name.mapToItem(frame, 0, name.baselineOffset).y, latinBaseline)
        }

        // Hovered while the main menu is open below it, the Menu button shows no tooltip
        // behind the menu; closed again, it does.
        function test_menuButtonTooltipStaysAwayFromTheOpenMenu() {
            const button = child("menuButton")
            const tip = findChild(button, "tooltip")
            mouseMove(button, button.width / 2, button.height / 2)
            tryCompare(tip, "shown", true)
            frame.mainMenuOpen = true
            compare(tip.shown, false)
            tryCompare(tip, "visible", false)
            frame.mainMenuOpen = false
            compare(tip.shown, true)
        }

        function test_railTools() {
            const scan = child("scanTool")
            const loop = child("loopTool")
            compare(scan.label, "Scan")
            compare(scan.tip, "Scan all")
            compare(loop.tip, "Scheduled loop")
            frame.scanning = true
            frame.loopRunning = true
            compare(scan.label, "Stop")
            compare(scan.tip, "Stop scan")
            compare(scan.iconName, "ui-stop")
            compare(loop.label, "Loop")
            compare(loop.tip, "Stop loop")
        }

        // The settings button slides in above a tool under the pointer; its click
        // asks for that tool's settings.
        function test_railToolSettingsButton() {
            const scan = child("scanTool")
            mouseMove(scan, scan.width / 2, scan.height - 10)
            const settings = child("settingsButton")
            tryCompare(settings, "opacity", 1)
            const top = settings.mapToItem(scan, 0, 0)
            compare(top.y, -settings.height - 5)
            mouseMove(settings, settings.width / 2, settings.height / 2)
            mouseClick(settings)
            compare(scanSettingsSpy.count, 1)
            mouseMove(frame, 700, 400)
            tryCompare(settings, "opacity", 0)
        }

        function test_maximisedDropsInset() {
            const surfaceInset = child("leftColumn").mapToItem(frame, 0, 0)
            frame.maximized = true
            tryCompare(frame, "inset", 0)
            const flush = child("leftColumn").mapToItem(frame, 0, 0)
            compare(surfaceInset.x - flush.x, 16)
        }

        function test_columns() {
            compare(child("leftColumn").width, 264)
            compare(child("rightColumn").width, 276)
            const middle = child("middleColumn")
            compare(middle.x, 264 + 18)
            compare(child("rightColumn").x, middle.x + middle.width + 18)
        }
    }
}
