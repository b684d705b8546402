import QtQuick
import QtTest
import Quenza

// The toggles' cards and the quick panel's tiles against a deck fed by the mock VTube
// Studio's first sample model: what they show, what a click does, what a refusal says.
Item {
    id: root
    width: 1100
    height: 880

    Component {
        id: togglesPageComponent
        TogglesPage {
            width: 330
            height: 400
            reducedMotion: true
        }
    }

    DeckTestCase {
        name: "DeckCards"

        function listedNames(column) {
            const names = visitCells(column)
            findChild(column, "cardArea").positionViewAtBeginning()
            return names
        }

        function emptyText(column) {
            const text = findChild(column, "emptyText")
            return text.visible ? text.text : ""
        }

        function test_emptyTexts() {
            fixture.reset()
            const column = createTemporaryObject(middleComponent, root, { deck: fixture.view })
            compare(emptyText(column), "Not connected to VTS, or no model loaded")
            fixture.connect()
            compare(emptyText(column), "")
            fixture.view.setSearchQuery("no hotkey is called this")
            compare(emptyText(column), "No toggles synced yet")
        }

        function test_searchByKeyText() {
            const column = middle()
            const all = listedNames(column).length
            fixture.view.setSearchQuery("Ctrl")
            const hits = []
            visitCells(column, function (cell) { hits.push({ name: cell.name, keyText: cell.keyText }) })
            verify(hits.length > 0 && hits.length < all)
            for (const hit of hits)
                verify(hit.keyText.toLowerCase().indexOf("ctrl") >= 0 || hit.name.toLowerCase().indexOf("ctrl") >= 0, hit.name)
            fixture.view.setSearchQuery("  ")
            compare(listedNames(column).length, all)
        }

        function test_lockedCardShakesAndDoesNotTrigger() {
            fixture.reset()
            fixture.connect()
            const smile = fixture.hotkeyId("Smile")
            const column = middle(JSON.stringify({ hotkey_meta: { [smile]: { locked: true } } }))
            const cell = cardOf(column, "Smile")
            verify(cell.locked)
            const p = center(cell)
            mouseClick(root, p.x, p.y)
            verify(cell.card.shaking)
            fixture.advance(500)
            compare(fixture.triggered(), [])
            verify(!cell.on)
        }

        // One click, one request; a second click while the first is on its way does nothing.
        function test_clickTriggersOnceAndTurnsOn() {
            const column = middle()
            const cell = cardOf(column, "Smile")
            verify(!cell.on)
            const p = center(cell)
            const smile = fixture.hotkeyId("Smile")
            mouseClick(root, p.x, p.y)
            verify(fixture.view.isTriggerPending(smile, "toggles"))
            mouseClick(root, p.x, p.y)
            fixture.advance(300)
            tryVerify(function () { return !fixture.view.isTriggerPending(smile, "toggles") })
            compare(fixture.triggered(), [smile])
            verify(cell.on)
            verify(!cell.card.shaking)
            const dot = findChild(cell, "stateDot")
            compare(dot.color, Theme.accent)
        }

        // A refused trigger shows VTube Studio's reason on the card or row, in the
        // current language; a second refusal replaces it, and it goes after 3 s.
        function test_refusalShowsItsReason_data() {
            return [
                { tag: "card", listView: false, error: 203, second: 205, text: "VTS cooldown not over", then: "Close the open VTS windows first" },
                { tag: "row", listView: true, error: 201, second: 203, text: "No model loaded in VTS", then: "VTS cooldown not over" }
            ]
        }
        function test_refusalShowsItsReason(data) {
            const before = Translator.language
            Translator.use("English")
            const column = middle()
            fixture.view.setHotkeyView(data.listView ? "list" : "grid")
            wait(0)
            fixture.refuseTriggers(data.error)
            const cell = cardOf(column, "Smile")
            const p = center(cell)
            mouseClick(root, p.x, p.y)
            fixture.advance(300)
            tryVerify(function () { return findChild(cell, "refusalNote") !== null })
            // Every note under the cell, however deep: a refusal must not add a second.
            const notes = function () {
                const found = []
                const walk = function (item) {
                    if (item.objectName === "refusalNote" && item.visible)
                        found.push(item)
                    for (let i = 0; i < item.children.length; ++i)
                        walk(item.children[i])
                }
                walk(cell)
                return found
            }
            compare(notes().length, 1)
            compare(notes()[0].children[0].text, data.text)
            verify(!cell.on)

            fixture.refuseTriggers(data.second)
            fixture.advance(2000)
            mouseClick(root, p.x, p.y)
            fixture.advance(300)
            tryCompare(notes()[0].children[0], "text", data.then)
            compare(notes().length, 1)
            // Shown for 3 s from the latest refusal.
            fixture.advance(2600)
            compare(notes().length, 1)
            fixture.advance(300)
            tryVerify(function () { return notes().length === 0 })
            fixture.refuseTriggers(0)
            Translator.use(before)
        }

        // An item's hotkey is a card that triggers on its instance, and offers no
        // menu and no lock: nothing of it is kept.
        function test_itemCardTakesOnlyClicks_data() {
            return [
                { tag: "card", listView: false },
                { tag: "row", listView: true }
            ]
        }
        function test_itemCardTakesOnlyClicks(data) {
            const column = middle()
            fixture.view.setHotkeyView(data.listView ? "list" : "grid")
            const instance = fixture.loadItem("witch_hat")
            verify(instance !== "")
            let cell = null
            tryVerify(function () {
                fixture.advance(100)
                cell = cardOf(column, "Wiggle")
                return cell !== null
            }, 3000, "no card for the item's hotkey")
            verify(cell.fromItem)
            const p = center(cell)
            mouseMove(root, p.x, p.y)
            tryVerify(function () { return cell.card.hovered })
            compare(findChild(cell, "menuButton"), null)
            const lock = findChild(cell, "lockButton")
            verify(lock === null || !lock.visible)

            mouseClick(root, p.x, p.y, Qt.RightButton)
            verify(!fixture.view.menus.contextMenuOpen)

            mouseClick(root, p.x, p.y)
            fixture.advance(300)
            tryVerify(function () { return fixture.triggeredInstances().length === 1 })
            compare(fixture.triggeredInstances()[0], instance)
            // A model card beside it still has both.
            const model = cardOf(column, "Smile")
            const q = center(model)
            mouseMove(root, q.x, q.y)
            tryVerify(function () { return findChild(model, "lockButton") !== null && findChild(model, "lockButton").visible })
        }

        // The quick panel's tiles: a click plays the hotkey, a locked tile shakes, and a
        // right-click does nothing, as the compact window has no context menus.
        function test_miniTiles_data() {
            return [
                { tag: "click plays", locked: false, button: Qt.LeftButton, played: true, shakes: false },
                { tag: "locked shakes", locked: true, button: Qt.LeftButton, played: false, shakes: true },
                { tag: "right-click does nothing", locked: false, button: Qt.RightButton, played: false, shakes: false }
            ]
        }
        function test_miniTiles(data) {
            fixture.reset()
            fixture.connect()
            const smile = fixture.hotkeyId("Smile")
            fixture.reset(data.locked ? JSON.stringify({ hotkey_meta: { [smile]: { locked: true } } }) : "")
            fixture.connect()
            const page = createTemporaryObject(togglesPageComponent, root, { deck: fixture.view })
            wait(0)
            const tile = findChild(page, "tile-" + smile)
            verify(tile)
            compare(tile.locked, data.locked)
            mouseClick(tile, tile.width / 2, tile.height / 2, data.button)
            compare(tile.transform[2].shaking, data.shakes)
            verify(!fixture.view.menus.contextMenuOpen)
            fixture.advance(500)
            compare(fixture.triggered(), data.played ? [smile] : [])
            tryCompare(tile, "on", data.played)
        }

        // The list recreates its cards (here by a change of view); a recreated card still
        // knows its trigger is on its way.
        function test_recreatedCardStillIgnoresClicksWhilePending() {
            const column = middle()
            const smile = fixture.hotkeyId("Smile")
            let cell = cardOf(column, "Smile")
            let p = center(cell)
            mouseClick(root, p.x, p.y)
            fixture.view.setHotkeyView("list")
            waitForRendering(root)
            fixture.view.setHotkeyView("grid")
            waitForRendering(root)
            cell = cardOf(column, "Smile")
            compare(cell.name, "Smile")
            p = center(cell)
            mouseClick(root, p.x, p.y)
            fixture.advance(300)
            tryVerify(function () { return !fixture.view.isTriggerPending(smile, "toggles") })
            compare(fixture.triggered(), [smile])
        }

        // Another model's hotkeys take over the cards in view: a card now showing
        // another hotkey shows it as a new card would, with nothing left of the
        // hotkey before (its shake, ripple, color animation or drag).
        function test_newModelLeavesNoStateOnCards_data() {
            return [
                { tag: "shake", name: "Smile", locked: true },
                { tag: "ripple and pending trigger", name: "Angry" },
                { tag: "drag", name: "Smile", drag: true }
            ]
        }
        function test_newModelLeavesNoStateOnCards(data) {
            fixture.reset()
            fixture.connect()
            const id = fixture.hotkeyId(data.name)
            const column = middle(JSON.stringify({ hotkey_meta: { [id]: { locked: !!data.locked } } }))
            const cell = cardOf(column, data.name)
            const p = center(cell)
            if (data.drag) {
                mousePress(root, p.x, p.y)
                mouseMove(root, p.x + 20, p.y + 10, -1, Qt.LeftButton)
                verify(cell.grid.dragging)
            } else {
                mouseClick(root, p.x, p.y)
                verify(cell.card.shaking || findChild(cell.card, "rippleLayer") !== null)
            }

            fixture.loadModel("Bramble")
            fixture.advance(2600)
            // The same place, handed a hotkey of the new model.
            verify(["Grin", "Sleepy"].indexOf(cell.name) >= 0, cell.name)
            verify(!cell.card.shaking)
            const ripple = findChild(cell.card, "rippleLayer")
            verify(ripple === null || !ripple.visible)
            compare(cell.card.color, Theme.surface)
            verify(!cell.grid.dragging)
            verify(!cell.dragStarted)
            if (data.drag)
                mouseRelease(root, p.x + 20, p.y + 10)
            waitForRendering(root)
            compare(findChild(cell.card, "rippleLayer"), null)
            compare(cell.card.color, Theme.surface)
            compare(fixture.triggered(), data.drag || data.locked ? [] : [id])
            compare(fixture.hotkeyOrder().length, 5)
        }

        // The pointer on a card's own parts (its padlock, its rule markers) is still
        // on the card: the hover-only parts stay and the card keeps its hover look.
        function test_hoverStaysOnTheCardsParts_data() {
            return [
                { tag: "padlock", part: "lockButton" },
                { tag: "conditions marker", part: "marker-ui-plug" },
                { tag: "cooldown marker", part: "marker-ui-snooze" }
            ]
        }
        function test_hoverStaysOnTheCardsParts(data) {
            fixture.reset()
            fixture.connect()
            const smile = fixture.hotkeyId("Smile")
            const angry = fixture.hotkeyId("Angry")
            const column = middle(JSON.stringify({ hotkey_meta: {
                [smile]: { cooldown: 5, conditions: [{ hotkeyId: angry, kind: "hotkey", state: "on" }] } } }))
            const cell = cardOf(column, "Smile")
            const p = center(cell)
            mouseMove(root, p.x, p.y)
            tryVerify(function () { return cell.card.hovered })
            const part = findChild(cell, data.part)
            verify(part, data.part + " is shown while the card is hovered")
            const q = center(part)
            mouseMove(root, q.x, q.y)
            verify(cell.card.hovered)
            verify(findChild(cell, data.part) && findChild(cell, "lockButton").visible)
            verify(findChild(cell, "menuButton"))
            mouseMove(root, 2, 2)
            tryVerify(function () { return !cell.card.hovered })
            tryVerify(function () { return !findChild(cell, "lockButton") })
        }

        // One click on the arrow scrolls by max(150 px, 70% of the row), or to the end
        // when less is hidden; at the end the last tab is clear of the arrow.
        function test_tabArrowScrollsInOneClick_data() {
            return [
                // The middle column of a 1100 px wide window.
                { tag: "middle column at 1100 px", width: 386 },
                { tag: "more hidden than one step", width: 240 }
            ]
        }
        function test_tabArrowScrollsInOneClick(data) {
            fixture.reset()
            fixture.connect()
            const column = createTemporaryObject(middleComponent, root, { deck: fixture.view, width: data.width })
            waitForRendering(column)
            const flick = findChild(column, "tabFlick")
            const right = findChild(column, "arrow-right")
            const end = flick.contentWidth - flick.width
            verify(end > 4, "the tabs overflow the row")
            verify(right.visible)
            verify(!findChild(column, "arrow-left").visible)
            mouseClick(right)
            tryCompare(flick, "contentX", Math.min(Math.max(150, flick.width * 0.7), end))
            verify(findChild(column, "arrow-left").visible)
            for (let clicks = 0; right.visible && clicks < 10; ++clicks) {
                mouseClick(right)
                tryVerify(function () { return !flick.moving && !flick.flicking })
            }
            tryCompare(flick, "contentX", end)
            verify(!right.visible)
            // The last tab ends inside the row.
            const tabs = findChild(column, "tabRow")
            const last = findChild(column, "tab-uncat")
            compare(Math.round(last.mapToItem(tabs, last.width, 0).x), Math.round(tabs.width))
        }
    }
}
