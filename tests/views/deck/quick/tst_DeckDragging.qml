import QtQuick
import QtTest
import Quenza

// Dragging cards and actions against a deck fed by the mock VTube Studio's first sample
// model: onto a tab, within a group, and the room the others make while it moves.
Item {
    id: root
    width: 1100
    height: 880

    Component {
        id: actionsComponent
        ActionsSection {
            width: 276
            height: 600
            reducedMotion: true
        }
    }

    DeckTestCase {
        name: "DeckDragging"

        function dragTo(cell, target) {
            const from = center(cell)
            mousePress(root, from.x, from.y)
            // Past the 6 px threshold first, then on to the target.
            mouseMove(root, from.x + 5, from.y + 5, -1, Qt.LeftButton)
            mouseMove(root, (from.x + target.x) / 2, (from.y + target.y) / 2, -1, Qt.LeftButton)
            mouseMove(root, target.x, target.y, -1, Qt.LeftButton)
            mouseRelease(root, target.x, target.y)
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
    }
}
