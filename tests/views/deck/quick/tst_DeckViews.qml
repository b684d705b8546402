import QtQuick
import QtTest
import Quenza

// The deck views against a deck fed by the mock VTube Studio's first sample model.
Item {
    id: root
    width: 1100
    height: 880

    Component {
        id: middleComponent
        DeckMiddleColumn {
            width: 620
            height: 820
            reducedMotion: true
        }
    }
    Component {
        id: actionsComponent
        ActionsSection {
            width: 276
            height: 600
            reducedMotion: true
        }
    }
    Component {
        id: leftComponent
        DeckLeftColumn {
            width: 264
            height: 620
        }
    }
    Component {
        id: togglesPageComponent
        TogglesPage {
            width: 330
            height: 400
            reducedMotion: true
        }
    }
    Component {
        id: fullWindowComponent
        DeckFullWindow {
            width: 1190
            height: 620
            reducedMotion: true
        }
    }
    Component {
        id: avatarComponent
        ModelAvatar { x: 40; y: 40 }
    }
    Component {
        id: actionsPageComponent
        ActionsPage {
            width: 330
            height: 400
            reducedMotion: true
        }
    }
    // The width a text takes as plain text.
    Text {
        id: plainWidth
        visible: false
        textFormat: Text.PlainText
    }

    TestCase {
        id: test
        name: "DeckViews"
        when: windowShown

        function middle(profile) {
            fixture.reset(profile || "")
            fixture.connect()
            const column = createTemporaryObject(middleComponent, root, { deck: fixture.view })
            // Let the first frame settle the delegates before pointing at them.
            wait(0)
            return column
        }

        // The cards the toggles list holds, found through the list: each line is
        // scrolled into view so that it has a delegate. Calls `visit` with each cell
        // while it is in view; returns the names in list order.
        function visitCells(column, visit) {
            const list = findChild(column, "cardArea")
            const names = []
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                // Lines at the edge may still be built in the background.
                tryVerify(function () { return list.itemAtIndex(i) !== null }, 2000, "line " + i + " has no delegate")
                const line = list.itemAtIndex(i)
                for (let j = 0; j < line.cells.count; ++j) {
                    const cell = line.cells.itemAt(j)
                    names.push(cell.name)
                    if (visit && visit(cell))
                        return names
                }
            }
            return names
        }
        function listedNames(column) {
            const names = visitCells(column)
            findChild(column, "cardArea").positionViewAtBeginning()
            return names
        }
        // The card of a hotkey, found by name and left scrolled into view.
        function cardOf(column, name) {
            let found = null
            visitCells(column, function (cell) {
                if (cell.name === name)
                    found = cell
                return found !== null
            })
            return found
        }
        function emptyText(column) {
            const text = findChild(column, "emptyText")
            return text.visible ? text.text : ""
        }
        function center(item) {
            return item.mapToItem(root, item.width / 2, item.height / 2)
        }
        function dragTo(cell, target) {
            const from = center(cell)
            mousePress(root, from.x, from.y)
            // Past the 6 px threshold first, then on to the target.
            mouseMove(root, from.x + 5, from.y + 5, -1, Qt.LeftButton)
            mouseMove(root, (from.x + target.x) / 2, (from.y + target.y) / 2, -1, Qt.LeftButton)
            mouseMove(root, target.x, target.y, -1, Qt.LeftButton)
            mouseRelease(root, target.x, target.y)
        }

        // Names from VTube Studio, the model file, the network and stored settings show as
        // written: markup in them is text, never bold type or a fetched image.
        function test_outsideNamesShowAsWritten_data() {
            return [
                { tag: "instances", component: leftComponent, view: "", shown: ["label", "offer"] },
                { tag: "cards", component: middleComponent, view: "card", shown: ["tab", "card", "key"] },
                { tag: "list", component: middleComponent, view: "list", shown: ["tab", "row", "key", "group"] },
                { tag: "actions", component: actionsComponent, view: "", shown: ["combo", "cycle"] },
                { tag: "compact toggles", component: togglesPageComponent, view: "", shown: ["tab", "tile"] },
                { tag: "compact actions", component: actionsPageComponent, view: "", shown: ["combo", "cycle"] }
            ]
        }
        function test_outsideNamesShowAsWritten(data) {
            const markup = "<b>x</b>"
            fixture.resetNamed(markup)
            fixture.connect()
            if (data.view !== "")
                fixture.view.setHotkeyView(data.view)
            verify(fixture.hearCopy(8002, markup))
            const view = createTemporaryObject(data.component, root, { deck: fixture.view })
            wait(0)
            // Every text item holding the name, in any letter case.
            const found = []
            const visit = function (item) {
                if (item.textFormat !== undefined && typeof item.text === "string"
                        && item.text.toLowerCase().indexOf(markup) >= 0)
                    found.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    visit(item.children[i])
            }
            visit(view)
            verify(found.length >= data.shown.length, "the name shows " + found.length + " times, not in each of "
                   + data.shown.join(", "))
            for (const text of found) {
                plainWidth.font = text.font
                plainWidth.text = text.text
                // As markup the text would be the width of its one bold letter.
                compare(text.implicitWidth, plainWidth.implicitWidth, "\"" + text.text + "\" is drawn as written")
            }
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

        function test_dropOnUncategorizedRemovesCategory() {
            const column = middle()
            const id = fixture.hotkeyId("Smile")
            const own = fixture.category(id)
            fixture.view.setActiveTab(own)
            waitForRendering(column)
            const cell = cardOf(column, "Smile")
            const uncat = findChild(column, "tab-uncat")
            verify(uncat)
            const uncatCount = uncat.count
            dragTo(cell, center(uncat))
            compare(fixture.category(id), "")
            compare(uncat.count, uncatCount + 1)
            fixture.view.setActiveTab("uncat")
            verify(cardOf(column, "Smile") !== null)
        }

        function test_lockedCardCannotChangeCategory() {
            fixture.reset()
            fixture.connect()
            const id = fixture.hotkeyId("Smile")
            const column = middle(JSON.stringify({ hotkey_meta: { [id]: { locked: true } } }))
            const own = fixture.category(id)
            fixture.view.setActiveTab(own)
            waitForRendering(column)
            const tab = findChild(column, "tab-uncat")
            dragTo(cardOf(column, "Smile"), center(tab))
            compare(fixture.category(id), own)
            verify(tab.shaking)
        }

        function test_noDropTargetsInAllView() {
            const column = middle()
            compare(fixture.view.activeTab, "all")
            const cell = cardOf(column, "Smile")
            const before = fixture.category(cell.hotkeyId)
            const tab = findChild(column, "tab-Colours")
            verify(tab)
            const target = center(tab)
            const from = center(cell)
            mousePress(root, from.x, from.y)
            mouseMove(root, from.x + 5, from.y + 5, -1, Qt.LeftButton)
            mouseMove(root, target.x, target.y, -1, Qt.LeftButton)
            verify(!tab.dropHighlight)
            verify(!findChild(column, "dragGhost").visible)
            mouseRelease(root, target.x, target.y)
            compare(fixture.category(cell.hotkeyId), before)
        }

        function test_dropOnOwnTabChangesNothing() {
            const column = middle()
            const id = fixture.hotkeyId("Smile")
            const own = fixture.category(id)
            verify(own !== "")
            fixture.view.setActiveTab(own)
            waitForRendering(column)
            const cell = cardOf(column, "Smile")
            const tab = findChild(column, "tab-" + own)
            const order = fixture.hotkeyOrder()
            const from = center(cell)
            const target = center(tab)
            mousePress(root, from.x, from.y)
            mouseMove(root, from.x + 5, from.y + 5, -1, Qt.LeftButton)
            mouseMove(root, target.x, target.y, -1, Qt.LeftButton)
            verify(tab.dropHighlight)
            verify(findChild(column, "dragGhost").visible)
            mouseRelease(root, target.x, target.y)
            compare(fixture.category(id), own)
            compare(fixture.hotkeyOrder(), order)
            verify(!tab.dropHighlight)
            verify(!findChild(column, "dragGhost").visible)
        }

        // A card dragged over a tab passes under the tab row: the tab's highlight, which
        // says where the card would land, stays in sight.
        function test_tabStaysInSightOverADraggedCard() {
            const column = middle()
            const id = fixture.hotkeyId("Smile")
            fixture.view.setActiveTab(fixture.category(id))
            waitForRendering(column)
            const tab = findChild(column, "tab-uncat")
            const from = center(cardOf(column, "Smile"))
            const target = center(tab)
            mousePress(root, from.x, from.y)
            mouseMove(root, from.x + 5, from.y + 5, -1, Qt.LeftButton)
            mouseMove(root, target.x, target.y, -1, Qt.LeftButton)
            verify(tab.dropHighlight)
            waitForRendering(root)
            // Inside the tab's fill, left of its label, under the middle of the card.
            const spot = tab.mapToItem(root, 5, tab.height / 2)
            const seen = grabImage(root).pixel(Math.round(spot.x), Math.round(spot.y))
            const fill = Theme.accentSoft2
            verify(Math.abs(seen.r - fill.r) < 0.03 && Math.abs(seen.g - fill.g) < 0.03 && Math.abs(seen.b - fill.b) < 0.03,
                   "the tab's fill " + fill + " is covered: " + seen)
            mouseRelease(root, target.x, target.y)
        }

        function test_reorderOnlyWithinGroup() {
            const column = middle()
            const order = fixture.hotkeyOrder()
            // Smile and Angry share a folder; Blush Pink is in another.
            dragTo(cardOf(column, "Smile"), center(cardOf(column, "Blush Pink")))
            compare(fixture.hotkeyOrder(), order)
            dragTo(cardOf(column, "Angry"), center(cardOf(column, "Smile")))
            const moved = fixture.hotkeyOrder()
            verify(moved.indexOf(fixture.hotkeyId("Angry")) < moved.indexOf(fixture.hotkeyId("Smile")))
        }

        // The cards of the lines the list has built, by name, without scrolling it.
        function cellsInView(column) {
            const list = findChild(column, "cardArea")
            const cells = {}
            for (let i = 0; i < list.count; ++i) {
                const line = list.itemAtIndex(i)
                for (let j = 0; line && j < line.cells.count; ++j)
                    cells[line.cells.itemAt(j).name] = line.cells.itemAt(j)
            }
            return cells
        }

        // While a card is over another card of its group, the cards between the two
        // places move one place towards the dragged card's place (across line breaks
        // too); over another group's card or a tab nothing moves. The drop gives the
        // order the preview showed. `group` is the dragged card's group in list order;
        // `order` its order while previewed and after the drop.
        function test_togglesMakeRoomWhileDragging_data() {
            const faces = ["Smile", "Angry", "Tears"]
            // Four cards a line at this width: Beach starts the second line.
            const uncat = ["Centre", "Sepia Overlay", "Cat Ears", "Clear Expressions", "Beach"]
            return [
                { tag: "down a line", tab: "all", view: "grid", group: faces, drag: "Smile", over: "Tears",
                  order: ["Angry", "Tears", "Smile"] },
                // The first move already passes the list's own drag distance.
                { tag: "at full speed", tab: "all", view: "grid", group: faces, drag: "Smile", over: "Tears",
                  fast: true, order: ["Angry", "Tears", "Smile"] },
                // The gap between two cards belongs half to each: no flicker back on the way.
                { tag: "in the gap before the target", tab: "all", view: "grid", group: faces, drag: "Smile", over: "Tears",
                  inGap: true, order: ["Angry", "Tears", "Smile"] },
                { tag: "up a line", tab: "all", view: "grid", group: faces, drag: "Tears", over: "Smile",
                  order: ["Tears", "Smile", "Angry"] },
                { tag: "down across a line break", tab: "uncat", view: "grid", group: uncat, drag: "Centre", over: "Beach",
                  order: ["Sepia Overlay", "Cat Ears", "Clear Expressions", "Beach", "Centre"] },
                { tag: "up across a line break", tab: "uncat", view: "grid", group: uncat, drag: "Beach", over: "Cat Ears",
                  order: ["Centre", "Sepia Overlay", "Beach", "Cat Ears", "Clear Expressions"] },
                { tag: "rows in list view", tab: "all", view: "list", group: faces, drag: "Smile", over: "Tears",
                  order: ["Angry", "Tears", "Smile"] },
                { tag: "another group's card", tab: "all", view: "grid", group: faces, drag: "Smile", over: "Night Blue",
                  order: faces },
                { tag: "a tab", tab: "Faces", view: "grid", group: faces, drag: "Smile", overTab: "Colours",
                  order: faces }
            ]
        }
        function test_togglesMakeRoomWhileDragging(data) {
            const column = middle()
            fixture.view.setHotkeyView(data.view)
            fixture.view.setActiveTab(data.tab)
            waitForRendering(column)
            let cells = cellsInView(column)
            const watched = data.over && data.group.indexOf(data.over) < 0 ? data.group.concat([data.over]) : data.group
            const home = {}
            for (const name of watched) {
                verify(cells[name], name + " is in view")
                home[name] = cells[name].mapToItem(root, 0, 0)
            }
            if (data.tag.indexOf("line break") >= 0)
                verify(home["Beach"].y > home["Centre"].y)
            // Where a card is drawn once its group shows `order`.
            function placeIn(order, name) {
                const at = order.indexOf(name)
                return at < 0 ? home[name] : home[data.group[at]]
            }
            function drawnAt(name) {
                return { get place() { const p = cellsInView(column)[name].mapToItem(root, 0, 0); return p.x + "," + p.y } }
            }
            function checkDrawn(order, except) {
                for (const name of watched) {
                    const p = placeIn(order, name)
                    if (name !== except)
                        tryCompare(drawnAt(name), "place", p.x + "," + p.y, 1000, name)
                }
            }

            const from = center(cells[data.drag])
            let target = data.overTab ? center(findChild(column, "tab-" + data.overTab)) : center(cells[data.over])
            if (data.inGap)
                target = Qt.point(target.x - cells[data.over].width / 2 - 3, target.y)
            const order = fixture.hotkeyOrder()
            mousePress(root, from.x, from.y)
            if (!data.fast) {
                mouseMove(root, from.x + 5, from.y + 5, -1, Qt.LeftButton)
                mouseMove(root, (from.x + target.x) / 2, (from.y + target.y) / 2, -1, Qt.LeftButton)
            }
            mouseMove(root, target.x, target.y, -1, Qt.LeftButton)
            checkDrawn(data.order, data.drag)
            mouseRelease(root, target.x, target.y)

            if (data.overTab) {
                compare(fixture.category(fixture.hotkeyId(data.drag)), data.overTab)
                compare(fixture.hotkeyOrder(), order)
                return
            }
            const ids = data.group.map(function (name) { return fixture.hotkeyId(name) })
            const groupOrder = fixture.hotkeyOrder().filter(function (id) { return ids.indexOf(id) >= 0 })
            compare(groupOrder, data.order.map(function (name) { return fixture.hotkeyId(name) }))
            // Every card, the dropped one included, settles in its new place.
            checkDrawn(data.order)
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

        // The port field takes digits only, and shows the range while it holds text:
        // faint inside it, in the danger color outside it.
        function test_portFieldTakesDigitsOnly_data() {
            return [
                { tag: "letters", typed: "abc", text: "", note: false },
                { tag: "digits among letters", typed: "8a0b0c2", text: "8002", note: true, inRange: true },
                { tag: "six digits", typed: "123456", text: "12345", note: true, inRange: true },
                { tag: "above the range", typed: "70000", text: "70000", note: true, inRange: false },
                { tag: "zero", typed: "0", text: "0", note: true, inRange: false }
            ]
        }
        function test_portFieldTakesDigitsOnly(data) {
            fixture.reset()
            const column = createTemporaryObject(leftComponent, root, { deck: fixture.view })
            const field = findChild(column, "portField")
            mouseClick(field)
            for (const c of data.typed)
                keyClick(c)
            compare(field.text, data.text)
            const note = findChild(field, "note")
            compare(note.visible, data.note)
            if (!data.note)
                return
            compare(note.text, "1–65535")
            compare(Qt.colorEqual(note.color, Theme.dangerInk), !data.inRange)
        }

        // A status that says how to ask VTube Studio again is longer than the place beside
        // the port: it takes a line of its own inside the row, and the row is as before
        // once the connection is back.
        function test_longStatusStaysInsideItsRow_data() {
            return [ { tag: "access withdrawn", how: "withdrawn" }, { tag: "prompt denied", how: "denied" } ]
        }
        function test_longStatusStaysInsideItsRow(data) {
            fixture.reset()
            fixture.connect()
            const column = createTemporaryObject(leftComponent, root, { deck: fixture.view })
            const row = findChild(column, "instance-i1")
            const badge = findChild(row, "statusBadge")
            const remove = findChild(row, "removeButton")
            const dot = findChild(row, "statusDot")
            compare(row.height, 40)

            fixture.loseAccess(data.how)
            verify(row.height > 40)
            verify(badge.x >= dot.x + dot.width, "the status starts after the marker")
            verify(badge.x + badge.width <= remove.x, "the status ends before the remove button")
            verify(badge.y + badge.height <= row.height, "the status stays inside the row")

            fixture.view.reloadInstances()
            fixture.advance(100)
            compare(row.height, 40)
            compare(badge.height, 20)
            compare(dot.height, 9)
            verify(badge.x + badge.width <= remove.x)
        }

        // Under a row, what the user can do: allow the prompt while VTube Studio shows it, or
        // check VTube Studio's API setting and the port while nothing answers there.
        function test_rowSaysWhatToDo() {
            fixture.reset()
            fixture.connect()
            const column = createTemporaryObject(leftComponent, root, { deck: fixture.view, height: 1400 })
            const row = findChild(column, "instance-i1")
            const advice = findChild(row, "statusAdvice")
            verify(!advice.visible)
            compare(row.height, 40)

            fixture.holdPrompt()
            tryVerify(function () { return advice.visible })
            compare(advice.text, Translator.t("advAllow", Translator.revision))
            verify(advice.y >= findChild(row, "statusBadge").y + 20, "below the status")
            verify(advice.y + advice.height <= row.height, "inside the row")

            // A port nothing listens on: the setting to check and the port, in the row's words.
            verify(fixture.view.addInstanceFromText("8009", Translator.t("portLabel", Translator.revision)))
            const rows = findChild(column, "instanceRows")
            compare(rows.count, 2)
            const unanswered = rows.itemAt(1)
            compare(unanswered.port, 8009)
            fixture.advance(100)
            tryVerify(function () { return findChild(unanswered, "statusAdvice").visible })
            const text = findChild(unanswered, "statusAdvice").text
            verify(text.indexOf("Allow Plugin API access") >= 0, text)
            verify(text.indexOf("8009") >= 0 && text.indexOf("%1") < 0, text)
            // The first row's prompt is still open, and says so still.
            verify(findChild(row, "statusAdvice").visible)
        }

        // Too low even for the squeezed live status card, the left column scrolls to its last line.
        function test_leftColumnScrollsWhenLow() {
            fixture.reset()
            const column = createTemporaryObject(leftComponent, root, { deck: fixture.view, height: 300 })
            verify(column.overflows)
            const hint = findChild(column, "instancesHint")
            column.contentY = column.contentHeight - column.height
            const bottom = hint.mapToItem(column, 0, hint.height).y
            verify(bottom <= column.height, "the hint can be scrolled into view")
        }

        // Copies heard on the network are offered below the user's own entries, which stay
        // where they were however many copies are heard (in a column tall enough for all:
        // a low one lets the live status card give up room first).
        function test_offersStayBelowTheUsersEntries() {
            fixture.reset()
            const column = createTemporaryObject(leftComponent, root, { deck: fixture.view, height: 1400 })
            // The entry's place once the column is laid out: before its first frame it can
            // still lie where the live status card has not taken its height yet.
            waitForRendering(column)
            const entry = findChild(column, "instance-i1")
            const entryY = entry.mapToItem(column, 0, 0).y
            for (let port = 8002; port < 8014; ++port)
                verify(fixture.hearCopy(port, "VTube Studio " + port))
            compare(fixture.view.discovered.rowCount(), 8)
            const offers = findChild(column, "discoveredOffers")
            verify(offers.visible)
            // The column places the offers once it is polished, which a loaded machine delays.
            tryVerify(function () { return offers.mapToItem(column, 0, 0).y > entryY + entry.height },
                      5000, "the offers lie below the user's entry")
            compare(entry.mapToItem(column, 0, 0).y, entryY)
        }

        // In a window at its minimum size, with two connections, every part of the left
        // column shows whole, in each language: the live status card gives up room first.
        function test_leftColumnWholeAtTheMinimumSize_data() {
            return [{ tag: "中文" }, { tag: "English" }, { tag: "日本語" }]
        }
        function test_leftColumnWholeAtTheMinimumSize(data) {
            const before = Translator.language
            Translator.use(data.tag)
            fixture.reset()
            verify(fixture.view.addInstanceFromText("8002", Translator.t("portLabel")))
            const full = createTemporaryObject(fullWindowComponent, root, { deck: fixture.view })
            tryVerify(function () { return full.columnsReady })
            const column = findChild(full, "leftColumn")
            compare(findChild(column, "instancesPanel").deck.instances.rowCount(), 2)
            for (const name of ["liveStatusCard", "instancesPanel", "reloadButton", "instancesHint"]) {
                const part = findChild(column, name)
                const box = part.mapToItem(column, 0, 0, part.width, part.height)
                verify(box.y >= 0 && box.y + box.height <= column.height, name + " is whole")
            }
            // Inside the card, the number's digits stay above the Reset button.
            const card = findChild(column, "liveStatusCard")
            const number = findChild(card, "activeCount")
            const reset = findChild(card, "resetButton")
            verify(number.mapToItem(card, 0, number.baselineOffset).y <= reset.mapToItem(card, 0, 0).y)
            verify(reset.mapToItem(card, 0, reset.height).y <= card.height)
            Translator.use(before)
        }

        // The avatar breaks out over the window's corner: its zoom slider stays on the window's
        // surface and off the resize zones, at the lowest zoom and at the highest.
        function test_zoomSliderKeepsOffTheResizeZones_data() {
            return [{ tag: "zoom 1", scale: 1 }, { tag: "zoom 3", scale: 3 }]
        }
        function test_zoomSliderKeepsOffTheResizeZones(data) {
            fixture.reset()
            fixture.storeAvatar(JSON.stringify({
                src: "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==",
                scale: data.scale, x: 0, y: 0
            }))
            fixture.connect()
            const full = createTemporaryObject(fullWindowComponent, root, { deck: fixture.view })
            tryVerify(function () { return full.columnsReady && findChild(full, "resizeLeft") !== null })
            const avatar = findChild(full, "avatarSlot").item
            mouseMove(avatar, 100, 60)
            tryVerify(function () { return findChild(avatar, "zoomSlider") !== null })
            const slider = findChild(avatar, "zoomSlider")
            tryVerify(function () { return slider.visible && slider.width > 0 })
            const handle = findChild(slider, "sliderHandle")
            const box = handle.mapToItem(full, 0, 0, handle.width, handle.height)
            const surface = Qt.rect(full.inset, full.inset, full.width - 2 * full.inset, full.height - 2 * full.inset)
            verify(box.x >= surface.x && box.y >= surface.y && box.x + box.width <= surface.x + surface.width,
                   "the handle lies on the surface")
            for (const name of ["resizeLeft", "resizeTop", "resizeTopLeft"]) {
                const zone = findChild(full, name)
                const z = zone.mapToItem(full, 0, 0, zone.width, zone.height)
                const apart = box.x >= z.x + z.width || box.x + box.width <= z.x || box.y >= z.y + z.height || box.y + box.height <= z.y
                verify(apart, "the handle keeps off " + name)
            }
        }

        function test_cycleWithoutStepsShakes() {
            fixture.reset(JSON.stringify({
                schedules: [{ id: "s1", name: "Empty", playMode: "times", times: 1, steps: [] }]
            }))
            fixture.connect()
            const section = createTemporaryObject(actionsComponent, root, { deck: fixture.view })
            const entry = findChild(section, "action-s1")
            verify(entry)
            const p = center(entry)
            mouseClick(root, p.x - 60, p.y)
            verify(entry.shaking)
            verify(!entry.running)
        }

        // While an entry is dragged the others make room; the drop reorders with both
        // ids, a drop outside the list changes nothing.
        function test_actionsMakeRoomWhileDragging_data() {
            return [
                { tag: "onto the third", outside: false, order: ["c2", "c3", "c1"] },
                // The first move already passes the list's own drag distance.
                { tag: "at full speed", outside: false, fast: true, order: ["c2", "c3", "c1"] },
                { tag: "outside the list", outside: true, order: ["c1", "c2", "c3"] }
            ]
        }
        function test_actionsMakeRoomWhileDragging(data) {
            fixture.reset(JSON.stringify({
                combos: [{ id: "c1", name: "One", members: [] }, { id: "c2", name: "Two", members: [] },
                         { id: "c3", name: "Three", members: [] }],
                actionOrder: ["c1", "c2", "c3"]
            }))
            fixture.connect()
            const section = createTemporaryObject(actionsComponent, root, { deck: fixture.view })
            waitForRendering(section)
            const entries = ["c1", "c2", "c3"].map(function (id) { return findChild(section, "action-" + id) })
            const places = entries.map(function (entry) { return entry.mapToItem(root, 0, 0).y })
            verify(places[0] < places[1] && places[1] < places[2])
            const from = center(entries[0])
            const third = center(entries[2])
            mousePress(root, from.x - 60, from.y)
            if (!data.fast)
                mouseMove(root, from.x - 60, from.y + 8, -1, Qt.LeftButton)
            mouseMove(root, from.x - 60, third.y, -1, Qt.LeftButton)
            // The second and third move up one place each.
            function drawnAt(entry) { return { get y() { return entry.mapToItem(root, 0, 0).y } } }
            tryCompare(drawnAt(entries[1]), "y", places[0])
            tryCompare(drawnAt(entries[2]), "y", places[1])
            const drop = data.outside ? Qt.point(from.x - 60, root.height - 2) : Qt.point(from.x - 60, third.y)
            if (data.outside)
                mouseMove(root, drop.x, drop.y, -1, Qt.LeftButton)
            mouseRelease(root, drop.x, drop.y)
            // In the order the list draws them once it has settled.
            function drawnOrder() {
                return ["c1", "c2", "c3"].sort(function (a, b) {
                    return findChild(section, "action-" + a).mapToItem(root, 0, 0).y - findChild(section, "action-" + b).mapToItem(root, 0, 0).y
                }).join(",")
            }
            tryCompare({ get order() { return drawnOrder() } }, "order", data.order.join(","))
        }

        function test_onlyLoopCyclesLeaveActionsEmpty() {
            fixture.reset(JSON.stringify({
                schedules: [{ id: "s1", name: "Loop", playMode: "loop", steps: [{ action: "gap", delay: 2 }] }]
            }))
            fixture.connect()
            const section = createTemporaryObject(actionsComponent, root, { deck: fixture.view })
            verify(findChild(section, "comboEmpty").visible)
            compare(findChild(section, "countBadge").count, 0)
        }

        function test_addButtonNeedsAModel() {
            fixture.reset()
            const section = createTemporaryObject(actionsComponent, root, { deck: fixture.view })
            const add = findChild(section, "addButton")
            verify(!add.available)
            mouseClick(add)
            verify(!section.addMenuOpen)
            fixture.connect()
            verify(add.available)
            mouseClick(add)
            verify(section.addMenuOpen)
        }

        function test_avatarPlaceholderAndModelIcon() {
            fixture.reset()
            const avatar = createTemporaryObject(avatarComponent, root, { view: fixture.view.avatar })
            compare(avatar.shown, "placeholder")
            verify(findChild(avatar, "avatarPlaceholder").visible)
            fixture.cacheModelIcon("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==")
            fixture.connect()
            compare(avatar.shown, "modelIcon")
            verify(findChild(avatar, "avatarModelIcon").visible)
        }

        function test_avatarPanLimits_data() {
            return [
                { tag: "scale 1", scale: 1, limit: 26 },
                { tag: "scale 3", scale: 3, limit: 200 }
            ]
        }
        function test_avatarPanLimits(data) {
            fixture.reset()
            fixture.storeAvatar(JSON.stringify({
                src: "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==",
                scale: data.scale, x: 0, y: 0
            }))
            fixture.connect()
            const avatar = createTemporaryObject(avatarComponent, root, { view: fixture.view.avatar })
            compare(avatar.shown, "picture")
            const area = findChild(avatar, "panArea")
            mousePress(area, 90, 90)
            mouseMove(area, 90 + 150, 90 - 150, -1, Qt.LeftButton)
            mouseMove(area, 90 + 400, 90 - 400, -1, Qt.LeftButton)
            mouseRelease(area, 90 + 400, 90 - 400)
            compare(fixture.view.avatar.offsetX, data.limit)
            compare(fixture.view.avatar.offsetY, -data.limit)
        }
    }
}
