import QtQuick
import QtTest
import Quenza

// The left column (live status, instances), the actions, the avatar and the names from
// outside in every view, against a deck fed by the mock VTube Studio's first sample model.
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

    DeckTestCase {
        name: "DeckColumns"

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
