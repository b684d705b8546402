import QtQuick
import QtTest
import Quenza

// The cycle editor, the continuous loop editor and the scan settings in the dialog
// layer, against a deck fed by the mock VTube Studio.
Item {
    id: root
    width: 1100
    height: 880

    Component {
        id: dialogLayerComponent
        DialogLayer { anchors.fill: parent }
    }

    TestCase {
        id: test
        name: "CycleLoopScanDialogs"
        when: windowShown

        // The mock's hotkey ids, learnt from a first connection.
        property var ids: ({})
        property Item lastLayer: null
        function learnIds() {
            fixture.reset("")
            fixture.connect()
            ids = { smile: fixture.hotkeyId("Smile"), angry: fixture.hotkeyId("Angry"), wave: fixture.hotkeyId("Wave") }
        }
        function deck(profile) {
            fixture.reset(profile === undefined ? "" : JSON.stringify(profile))
            fixture.connect()
        }
        function gap(seconds, unit) {
            const step = { action: "gap", target: "", mode: "toggle", delay: seconds }
            if (unit !== undefined)
                step.unit = unit
            return step
        }
        function cycle(id, steps) {
            return { id: id, name: "Cycle " + id, enabled: false, playMode: "times", times: 1, steps: steps }
        }
        function openDialog(request) {
            const layer = createTemporaryObject(dialogLayerComponent, root, { dialogs: fixture.view.dialogs })
            lastLayer = layer
            fixture.openDialog(request)
            const loader = findChild(layer, "dialogLoader")
            tryVerify(function () { return loader.item !== null }, 2000, "no dialog view")
            waitForRendering(loader.item)
            return loader.item
        }
        function retype(field, text) {
            field.focusInput()
            keySequence("ctrl+a")
            keyClick(Qt.Key_Delete)
            for (const c of text)
                keyClick(c === " " ? Qt.Key_Space : c)
        }
        // Scrolls the dialog's body so the item shows, as a user would before clicking it.
        function reveal(frame, item) {
            const body = findChild(frame, "dialogBody")
            const top = item.mapToItem(body.contentItem, 0, 0).y
            body.contentY = Math.max(0, Math.min(top - 20, body.contentHeight - body.height))
            waitForRendering(frame)
            return item
        }
        function stepRow(frame, index) { return findChild(frame, "step-" + index) }
        function delays(steps) { return steps.map(function (s) { return s.delay }) }

        function test_newCycleIsSavedFromTheForm_data() {
            return [
                { tag: "blank name gives New Cycle", name: "", count: "3", storedName: "New Cycle", times: 3 },
                { tag: "name is trimmed", name: "  party time  ", count: "2", storedName: "party time", times: 2 },
                { tag: "play count 0 gives 1", name: "A", count: "0", storedName: "A", times: 1 },
                { tag: "play count 5000 gives 999", name: "A", count: "5000", storedName: "A", times: 999 },
                { tag: "letters keep the count", name: "A", count: "abc", storedName: "A", times: 1 },
                { tag: "absurdly large", name: "A", count: "9".repeat(30), storedName: "A", times: 999 }
            ]
        }
        function test_newCycleIsSavedFromTheForm(data) {
            deck()
            const frame = openDialog({ kind: DialogKind.Cycle, startNew: true })
            compare(findChild(frame, "dialogTitle").text, "New cycle")
            compare(frame.width, 720)
            const nameField = findChild(frame, "cycleName")
            compare(nameField.text, "New Cycle")
            retype(nameField, data.name)
            retype(findChild(frame, "playCount"), data.count)
            mouseClick(findChild(frame, "saveCycleButton"))
            compare(fixture.dialogKind(), fixture.noDialog)
            const ids = fixture.cycleIds()
            compare(ids.length, 1)
            verify(/^s[0-9]+$/.test(ids[0]), ids[0])
            const saved = JSON.parse(fixture.cycleJson(ids[0]))
            compare(saved.name, data.storedName)
            compare(saved.times, data.times)
            compare(saved.enabled, false)
            compare(saved.playMode, "times")
        }

        function test_delayedStepOpensAsAGapThenTheStep() {
            learnIds()
            deck({ schedules: [cycle("s1", [{ action: "hotkey", target: ids.smile, mode: "toggle", delay: 3 }])] })
            const frame = openDialog({ kind: DialogKind.Cycle, editId: "s1" })
            compare(findChild(frame, "dialogTitle").text, "Edit cycle")
            compare(findChild(frame, "stepsHead").text, "Steps (2)")
            const first = stepRow(frame, 0)
            compare(first.action, StepAction.Gap)
            compare(findChild(first, "gapDelay").text, "3")
            compare(findChild(first, "gapUnit").currentOption.name, "Sec")
            const second = stepRow(frame, 1)
            compare(second.action, StepAction.Hotkey)
            compare(findChild(second, "stepTarget").currentOption.name, "Smile")
            // A stored "toggle" shows as Set to ON.
            compare(findChild(second, "stepMode").currentOption.name, "Set to ON")
            mouseClick(findChild(frame, "saveCycleButton"))
            const saved = JSON.parse(fixture.cycleJson("s1"))
            compare(saved.steps.map(function (s) { return s.action }), ["gap", "hotkey"])
            compare(delays(saved.steps), [3, 0])
            compare(saved.steps[1].mode, "toggle")
        }

        function test_gapFieldIsClampedWhenItLosesFocus_data() {
            return [
                { tag: "0 becomes 1", typed: "0", shown: "1" },
                { tag: "empty becomes 1", typed: "", shown: "1" },
                { tag: "letters become 1", typed: "abc", shown: "1" },
                { tag: "5000 becomes 999", typed: "5000", shown: "999" },
                { tag: "in range stays", typed: "42", shown: "42" }
            ]
        }
        function test_gapFieldIsClampedWhenItLosesFocus(data) {
            deck({ schedules: [cycle("s1", [gap(5, "s")])] })
            const frame = openDialog({ kind: DialogKind.Cycle, editId: "s1" })
            const field = findChild(stepRow(frame, 0), "gapDelay")
            retype(field, data.typed)
            findChild(frame, "cycleName").focusInput()
            compare(field.text, data.shown)
            mouseClick(findChild(frame, "saveCycleButton"))
            compare(JSON.parse(fixture.cycleJson("s1")).steps[0].delay, Number(data.shown))
        }

        function test_addedStepsAndRemoval() {
            learnIds()
            deck({ schedules: [cycle("s1", [])] })
            const frame = openDialog({ kind: DialogKind.Cycle, editId: "s1" })
            mouseClick(findChild(frame, "addStep"))
            mouseClick(findChild(frame, "addGap"))
            mouseClick(findChild(frame, "addStep"))
            compare(findChild(frame, "stepsHead").text, "Steps (3)")
            compare(findChild(stepRow(frame, 0), "stepTarget").currentOption.name, "Smile")
            compare(findChild(stepRow(frame, 1), "gapDelay").text, "5")
            mouseClick(findChild(stepRow(frame, 2), "removeStep"))
            mouseClick(findChild(frame, "saveCycleButton"))
            const saved = JSON.parse(fixture.cycleJson("s1")).steps
            compare(saved, [{ action: "hotkey", target: ids.smile, mode: "toggle", delay: 0 },
                            { action: "gap", target: "", mode: "toggle", delay: 5, unit: "s" }])
        }

        function test_stepWithAVanishedTargetShowsMissingAndIsKept() {
            deck({ schedules: [cycle("s1", [{ action: "hotkey", target: "gone", mode: "set off", delay: 0 }])] })
            const frame = openDialog({ kind: DialogKind.Cycle, editId: "s1" })
            const target = findChild(stepRow(frame, 0), "stepTarget")
            compare(target.currentOption, null)
            compare(target.placeholder, "Missing")
            mouseClick(findChild(frame, "saveCycleButton"))
            compare(JSON.parse(fixture.cycleJson("s1")).steps[0].target, "gone")
        }

        function test_crossClosesWithoutSaving() {
            deck({ schedules: [cycle("s1", [gap(5, "s")])] })
            const before = fixture.cycleJson("s1")
            const frame = openDialog({ kind: DialogKind.Cycle, editId: "s1" })
            retype(findChild(frame, "cycleName"), "changed")
            mouseClick(findChild(frame, "addGap"))
            mouseClick(findChild(frame, "dialogClose"))
            compare(fixture.dialogKind(), fixture.noDialog)
            compare(fixture.cycleJson("s1"), before)
        }

        // Dragged by the grip at full speed: one move past the threshold, one to the target.
        function test_dragOfAStepOntoAnother_data() {
            return [
                { tag: "third onto first", from: 2, to: 0, order: [3, 1, 2, 4] },
                { tag: "first onto third", from: 0, to: 2, order: [2, 3, 1, 4] },
                { tag: "fourth onto second", from: 3, to: 1, order: [1, 4, 2, 3] },
                { tag: "dropped back on itself", from: 1, to: 1, order: [1, 2, 3, 4] }
            ]
        }
        function test_dragOfAStepOntoAnother(data) {
            deck({ schedules: [cycle("s1", [gap(1), gap(2), gap(3), gap(4)])] })
            const frame = openDialog({ kind: DialogKind.Cycle, editId: "s1" })
            const grip = findChild(stepRow(frame, data.from), "stepGrip")
            const target = stepRow(frame, data.to)
            const from = grip.mapToItem(root, grip.width / 2, grip.height / 2)
            const to = target.mapToItem(root, target.width / 2, target.height / 2)
            mousePress(root, from.x, from.y)
            mouseMove(root, from.x + 2, from.y + (to.y >= from.y ? 7 : -7), -1, Qt.LeftButton)
            mouseMove(root, from.x + 30, to.y, -1, Qt.LeftButton)
            if (data.from !== data.to) {
                // The others make room: the target moves one place away.
                const room = findChild(stepRow(frame, data.to), "stepGrip").room
                tryVerify(function () { return Math.abs(room.y) > 30 }, 1000, "the target makes room")
            }
            mouseRelease(root, from.x + 30, to.y)
            for (let i = 0; i < 4; ++i)
                compare(findChild(stepRow(frame, i), "gapDelay").text, String(data.order[i]), "step " + (i + 1))
            mouseClick(findChild(frame, "saveCycleButton"))
            compare(delays(JSON.parse(fixture.cycleJson("s1")).steps), data.order)
        }

        function test_frameKeepsItsWidthWhenTheWindowIsResized_data() {
            return [
                { tag: "cycle editor", request: { kind: DialogKind.Cycle, startNew: true }, width: 720 },
                { tag: "loop editor", request: { kind: DialogKind.Loop }, width: 720 },
                { tag: "scan settings", request: { kind: DialogKind.Scan }, width: 560 }
            ]
        }
        function test_frameKeepsItsWidthWhenTheWindowIsResized(data) {
            deck()
            const frame = openDialog(data.request)
            compare(frame.width, data.width)
            lastLayer.anchors.fill = undefined
            lastLayer.width = 1000
            lastLayer.height = 700
            compare(frame.width, data.width)
            verify(frame.height <= 0.88 * 700)
            const centre = frame.mapToItem(lastLayer, frame.width / 2, frame.height / 2)
            fuzzyCompare(centre.x, 500, 1)
            fuzzyCompare(centre.y, 350, 1)
            lastLayer.width = 500
            compare(frame.width, 452)
        }

        function test_longListScrolls() {
            const steps = []
            for (let i = 1; i <= 16; ++i)
                steps.push(gap(i))
            deck({ schedules: [cycle("s1", steps)] })
            const frame = openDialog({ kind: DialogKind.Cycle, editId: "s1" })
            verify(frame.height <= 0.88 * root.height)
            verify(findChild(frame, "dialogBody").interactive)
        }

        // Held near the body's top edge, a dragged step scrolls the list to steps out of sight.
        function test_dragScrollsALongList() {
            const steps = []
            for (let i = 1; i <= 16; ++i)
                steps.push(gap(i))
            deck({ schedules: [cycle("s1", steps)] })
            const frame = openDialog({ kind: DialogKind.Cycle, editId: "s1" })
            const body = findChild(frame, "dialogBody")
            body.contentY = body.contentHeight - body.height
            waitForRendering(frame)
            const grip = findChild(stepRow(frame, 15), "stepGrip")
            const from = grip.mapToItem(root, grip.width / 2, grip.height / 2)
            const nearTop = body.mapToItem(root, 0, 10)
            mousePress(root, from.x, from.y)
            mouseMove(root, from.x, from.y - 8, -1, Qt.LeftButton)
            mouseMove(root, from.x, nearTop.y, -1, Qt.LeftButton)
            tryCompare(body, "contentY", 0, 5000)
            const first = stepRow(frame, 0)
            const onFirst = first.mapToItem(root, first.width / 2, first.height / 2)
            mouseMove(root, from.x, onFirst.y, -1, Qt.LeftButton)
            mouseRelease(root, from.x, onFirst.y)
            compare(findChild(stepRow(frame, 0), "gapDelay").text, "16")
            compare(findChild(stepRow(frame, 1), "gapDelay").text, "1")
        }

        function test_loopSummaryAndSave() {
            learnIds()
            deck({ permaLoop: { id: "__perma", name: "Evening", enabled: true, playMode: "loop", times: 1,
                                steps: [gap(1, "m"), { action: "hotkey", target: ids.smile, mode: "toggle", delay: 30 }] } })
            const frame = openDialog({ kind: DialogKind.Loop })
            compare(findChild(frame, "dialogTitle").text, "Scheduled loop")
            verify(findChild(frame, "loopSummary").visible)
            compare(findChild(frame, "loopSummaryText").text, "3 Steps · 1.5m ·")
            mouseClick(findChild(frame, "saveLoopButton"))
            const saved = JSON.parse(fixture.loopJson())
            compare(saved.name, "Evening")
            compare(saved.enabled, true)
            compare(saved.icon, "reload")
            compare(saved.playMode, "loop")
            compare(delays(saved.steps), [1, 30, 0])
        }

        function test_loopSavedWhileRunningRestartsWithTheNewSteps() {
            learnIds()
            deck({ permaLoop: { id: "__perma", name: "L", enabled: false, playMode: "loop", times: 1,
                                steps: [gap(2), { action: "hotkey", target: ids.smile, mode: "toggle", delay: 0 }] } })
            fixture.startLoop()
            verify(fixture.loopRunning())
            const frame = openDialog({ kind: DialogKind.Loop })
            // The old loop would switch Smile at 2 s; the new one switches Angry at once, then waits 10 s.
            mouseClick(findChild(stepRow(frame, 1), "removeStep"))
            mouseClick(findChild(frame, "addStep"))
            const added = stepRow(frame, 1)
            added.steps.setTarget(1, ids.angry)
            added.steps.move(1, 0)
            mouseClick(findChild(frame, "saveLoopButton"))
            verify(fixture.loopRunning())
            fixture.advance(3000)
            const triggered = fixture.triggered()
            verify(triggered.indexOf(ids.angry) >= 0, "the new first step ran")
            verify(triggered.indexOf(ids.smile) < 0, "the old steps did not")
        }

        function test_resetAllThenCrossLeavesTheStoredLoop() {
            deck({ permaLoop: { id: "__perma", name: "L", enabled: false, playMode: "loop", times: 1, steps: [gap(2)] } })
            const before = fixture.loopJson()
            const frame = openDialog({ kind: DialogKind.Loop })
            const reset = findChild(frame, "resetStepsButton")
            verify(reset.visible)
            mouseClick(reset)
            compare(findChild(frame, "stepsHead").text, "Steps (0)")
            verify(!reset.visible)
            verify(!findChild(frame, "loopSummary").visible)
            mouseClick(findChild(frame, "dialogClose"))
            compare(fixture.loopJson(), before)
        }

        function test_typeFilterRows_data() {
            return [
                { tag: "a model's types", connected: true, first: "Toggle Expression", last: "ToggleTracker", dim: false },
                { tag: "no hotkeys: one dimmed row", connected: false, first: "—", last: "—", dim: true }
            ]
        }
        function filterRows(frame, name) {
            const card = findChild(frame, name)
            const rows = []
            for (let i = 0; i < card.children[0].children.length; ++i) {
                const row = card.children[0].children[i]
                if (row.text !== undefined)
                    rows.push(row)
            }
            return rows
        }
        function test_typeFilterRows(data) {
            fixture.reset("")
            if (data.connected)
                fixture.connect()
            const frame = openDialog({ kind: DialogKind.Scan })
            compare(frame.width, 560)
            const rows = filterRows(frame, "typeFilter")
            verify(rows.length >= 1)
            compare(rows[0].text, data.first)
            compare(rows[rows.length - 1].text, data.last)
            compare(rows[0].dim, data.dim)
            compare(findChild(rows[0], "switchTrack").visible, !data.dim)
        }

        // VTube Studio loads another model while the dialog is open: its filters offer
        // the new model's types and categories, and Start scan stores those.
        function test_filtersFollowAModelSwitch() {
            deck()
            const frame = openDialog({ kind: DialogKind.Scan })
            mouseClick(findChild(frame, "mode-hk"))
            fixture.loadModel("Cinder")
            fixture.advance(2600)
            compare(fixture.hotkeyId("Glow") !== "", true)
            const texts = function (name) { return filterRows(frame, name).map(function (row) { return row.text }) }
            compare(texts("typeFilter"), ["Toggle Expression", "Trigger Animation", "Move Model"])
            compare(texts("categoryFilter"), ["Uncategorized"])
            mouseClick(reveal(frame, findChild(frame, "filter-MoveModel")))
            mouseClick(reveal(frame, findChild(frame, "startScanButton")))
            const stored = JSON.parse(fixture.scanConfigJson())
            compare(stored.mode, "hk")
            compare(stored.typeFilter, { ToggleExpression: true, TriggerAnimation: true, MoveModel: false })
            compare(stored.catFilter, { __uncat: true })
        }

        // The wheel scrolls the scan settings in exact steps and nothing glides on after
        // it, so a click right after scrolling lands where the pointer is.
        function test_wheelScrollsInStepsWithoutGliding_data() {
            return [
                { tag: "one notch down", notches: [-120], expected: 60 },
                { tag: "three notches down", notches: [-120, -120, -120], expected: 180 },
                { tag: "down and back up", notches: [-120, -120, 120], expected: 60 },
                { tag: "up at the top stays there", notches: [120], expected: 0 },
                { tag: "far down stops at the end", notches: new Array(60).fill(-120), expected: -1 }
            ]
        }
        function test_wheelScrollsInStepsWithoutGliding(data) {
            deck()
            const frame = openDialog({ kind: DialogKind.Scan })
            const body = findChild(frame, "dialogBody")
            verify(body.interactive)
            for (const notch of data.notches) {
                mouseWheel(body, body.width / 2, body.height / 2, 0, notch)
                verify(!body.flicking)
                verify(!body.moving)
            }
            compare(body.contentY, data.expected < 0 ? body.contentHeight - body.height : data.expected)
        }

        function test_sectionsFollowTheMode_data() {
            return [
                { tag: "toggles + model", mode: "full", pass: true, motion: true, filters: true },
                { tag: "toggles only", mode: "hk", pass: true, motion: false, filters: true },
                { tag: "model only", mode: "model", pass: false, motion: true, filters: false }
            ]
        }
        function test_sectionsFollowTheMode(data) {
            deck()
            const frame = openDialog({ kind: DialogKind.Scan })
            mouseClick(findChild(frame, "mode-" + data.mode))
            compare(findChild(frame, "passSection").visible, data.pass)
            compare(findChild(frame, "motionSection").visible, data.motion)
            compare(findChild(frame, "filterSection").visible, data.filters)
        }

        function test_previewRestartsTheMotionWithTheDialogsValues_data() {
            return [
                { tag: "a parameter checked", click: "param-MouthOpen", running: true,
                  parameters: ["FaceAngleX", "FaceAngleY", "FaceAngleZ", "MouthOpen"], blinks: true },
                { tag: "a head angle unchecked", click: "param-FaceAngleY", running: true,
                  parameters: ["FaceAngleX", "FaceAngleZ"], blinks: true },
                { tag: "blink off", click: "autoBlinkSwitch", running: true,
                  parameters: ["FaceAngleX", "FaceAngleY", "FaceAngleZ"], blinks: false },
                { tag: "motion off", click: "autoMotionSwitch", running: true, parameters: [], blinks: true },
                { tag: "toggles only", click: "mode-hk", running: false, parameters: [], blinks: false }
            ]
        }
        function test_previewRestartsTheMotionWithTheDialogsValues(data) {
            deck()
            fixture.startScan()
            const stored = fixture.scanConfigJson()
            const frame = openDialog({ kind: DialogKind.Scan })
            verify(fixture.motionRunning())
            mouseClick(reveal(frame, findChild(frame, data.click)))
            compare(fixture.motionRunning(), data.running)
            compare(fixture.motionParameters(), data.parameters)
            compare(fixture.motionBlinks(), data.blinks)
            compare(fixture.scanConfigJson(), stored)
            // The cross stores nothing; the scan goes on moving the model.
            mouseClick(reveal(frame, findChild(frame, "dialogClose")))
            compare(fixture.scanConfigJson(), stored)
            verify(fixture.scanning())
        }

        function test_crossStopsTheMotionUnlessAScanRuns_data() {
            return [
                { tag: "no scan: the motion stops", scan: false, running: false },
                { tag: "a scan runs: the motion goes on", scan: true, running: true }
            ]
        }
        function test_crossStopsTheMotionUnlessAScanRuns(data) {
            deck()
            if (data.scan)
                fixture.startScan()
            else
                fixture.startMotion()
            const frame = openDialog({ kind: DialogKind.Scan })
            verify(fixture.motionRunning())
            mouseClick(findChild(frame, "dialogClose"))
            compare(fixture.motionRunning(), data.running)
        }

        function test_startScanClampsStoresAndStarts_data() {
            return [
                { tag: "hold 0 gives 0.1", field: "scan-holdSec", typed: "0", key: "holdSec", stored: 0.1 },
                { tag: "hold 100 gives 60", field: "scan-holdSec", typed: "100", key: "holdSec", stored: 60 },
                { tag: "blink count 20 gives 10", field: "scan-blinkCount", typed: "20", key: "blinkCount", stored: 10 },
                { tag: "letters are refused: empty, the minimum", field: "scan-blinkSpeed", typed: "fast", key: "blinkSpeed", stored: 50 },
                { tag: "letters after digits are dropped", field: "scan-blinkSpeed", typed: "2x00", key: "blinkSpeed", stored: 200 }
            ]
        }
        function test_startScanClampsStoresAndStarts(data) {
            deck()
            const frame = openDialog({ kind: DialogKind.Scan })
            retype(findChild(frame, data.field), data.typed)
            verify(!fixture.scanning())
            mouseClick(findChild(frame, "startScanButton"))
            compare(fixture.dialogKind(), fixture.noDialog)
            verify(fixture.scanning())
            const stored = JSON.parse(fixture.scanConfigJson())
            compare(stored[data.key], data.stored)
            compare(stored.jitter, true)
            verify(stored.typeFilter.ToggleExpression)
            compare(stored.catFilter.__uncat, true)
        }
    }
}
