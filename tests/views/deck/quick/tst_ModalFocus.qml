import QtQuick
import QtTest
import Quenza

// The keyboard while a dialog or menu is open over the full window, against a deck fed
// by the mock VTube Studio: what is typed goes to the dialog, never to the search box or
// the port field behind it, and closing gives the focus back to the field that had it.
Item {
    id: root
    width: 1440
    height: 880

    // The full window with its layers, wired as the main window wires them.
    Component {
        id: windowComponent
        Item {
            id: window
            anchors.fill: parent
            readonly property alias full: full
            DeckFullWindow {
                id: full
                anchors.fill: parent
                deck: fixture.view
                reducedMotion: true
                mainMenuOpen: fixture.view.menus.mainMenuOpen
                onMainMenuRequested: anchor => fixture.view.menus.mainMenuOpen ? fixture.view.menus.closeMainMenu()
                                                                                : fixture.view.menus.openMainMenu(anchor)
            }
            MenuLayer {
                id: menuLayer
                anchors.fill: parent
                menus: fixture.view.menus
                mainMenuButton: full.menuButton
                inset: full.inset
            }
            DialogLayer {
                id: dialogLayer
                anchors.fill: parent
                anchors.margins: full.inset
                dialogs: fixture.view.dialogs
                reducedMotion: true
            }
            ModalFocus {
                menus: fixture.view.menus
                dialogs: fixture.view.dialogs
                dialogLayer: dialogLayer
                menuLayer: menuLayer
                behind: full
            }
        }
    }

    TestCase {
        id: test
        name: "ModalFocus"
        when: windowShown

        function typeText(text) {
            for (const c of text)
                keyClick(c)
        }
        function center(item) {
            return item.mapToItem(root, item.width / 2, item.height / 2)
        }
        function openWindow() {
            fixture.reset("")
            fixture.connect()
            const window = createTemporaryObject(windowComponent, root)
            tryVerify(function () { return window.full.columnsReady }, 5000, "the columns were not built")
            waitForItemPolished(window.full)
            return window
        }
        // The card of a hotkey in the toggles list (the sample model's first cards show at once).
        function cardOf(window, name) {
            const list = findChild(window.full, "cardArea")
            for (let i = 0; i < list.count; ++i) {
                const line = list.itemAtIndex(i)
                for (let j = 0; line && j < line.cells.count; ++j) {
                    if (line.cells.itemAt(j).name === name)
                        return line.cells.itemAt(j)
                }
            }
            return null
        }
        // Opens the Cooldown dialog the way a user does: the card's menu button, then Cooldown.
        function cooldownFromCardMenu(window) {
            const cell = cardOf(window, "Smile")
            verify(cell, "no card for Smile")
            const p = center(cell)
            mouseMove(root, p.x, p.y)
            tryVerify(function () { return findChild(cell, "menuButton") !== null })
            mouseClick(findChild(cell, "menuButton"))
            tryVerify(function () { return findChild(window, "contextItem-cooldown") !== null })
            mouseClick(findChild(window, "contextItem-cooldown"))
        }
        function dialogFrame(window) {
            const loader = findChild(window, "dialogLoader")
            tryVerify(function () { return loader.item !== null }, 2000, "no dialog view")
            return loader.item
        }

        // focusedField: the field that holds the focus before; opens: how the dialog or
        // menu is opened; field: the dialog's field that takes the text ("" for none);
        // typed, shown: what is typed and what that field then shows.
        function test_keysStayInTheOpenDialogOrMenu_data() {
            return [
                { tag: "Cooldown from a card's menu", focusedField: "searchField", opens: "cooldown",
                  field: "secondsField", typed: "7", shown: "7" },
                { tag: "the card's menu itself", focusedField: "searchField", opens: "cardMenu",
                  field: "", typed: "7" },
                { tag: "combo editor", focusedField: "searchField", opens: "combo",
                  field: "comboName", typed: "7", shown: "7" },
                { tag: "cycle editor", focusedField: "searchField", opens: "cycle",
                  field: "cycleName", typed: "7", shown: "7" },
                { tag: "loop editor over the search box", focusedField: "searchField", opens: "loop",
                  field: "", typed: "7" },
                { tag: "loop editor over the port field, with Enter", focusedField: "portField", opens: "loop",
                  field: "", typed: "8004", enter: true },
                { tag: "main menu", focusedField: "searchField", opens: "mainMenu",
                  field: "", typed: "7" },
                { tag: "the actions add menu, with Enter", focusedField: "portField", opens: "addMenu",
                  field: "", typed: "8004", enter: true }
            ]
        }
        function test_keysStayInTheOpenDialogOrMenu(data) {
            const window = openWindow()
            const menus = fixture.view.menus
            const listed = fixture.view.listedCount
            const instances = fixture.view.instances.rowCount()
            verify(listed > 0)
            const before = findChild(window.full, data.focusedField)
            before.focusInput()
            verify(before.inputFocused)

            if (data.opens === "cooldown" || data.opens === "cardMenu")
                cooldownFromCardMenu(window)
            if (data.opens === "cardMenu") {
                // Back to the menu, left open this time.
                fixture.view.dialogs.close()
                const cell = cardOf(window, "Smile")
                mouseClick(findChild(cell, "menuButton"))
                tryVerify(function () { return menus.contextMenuOpen })
            } else if (data.opens === "combo") {
                fixture.view.openNewComboDialog()
            } else if (data.opens === "cycle") {
                fixture.view.openNewCycleDialog()
            } else if (data.opens === "loop") {
                menus.openDialog(DialogKind.Loop)
            } else if (data.opens === "mainMenu") {
                mouseClick(window.full.menuButton)
                tryVerify(function () { return menus.mainMenuOpen })
            } else if (data.opens === "addMenu") {
                mouseClick(findChild(window.full, "addButton"))
                verify(findChild(window.full, "addMenu").visible)
            }
            const menuOpen = data.opens === "cardMenu" || data.opens === "mainMenu" || data.opens === "addMenu"
            const frame = menuOpen ? null : dialogFrame(window)
            const field = data.field ? findChild(frame, data.field) : null

            typeText(data.typed)
            if (data.enter)
                keyClick(Qt.Key_Return)

            if (field) {
                verify(field.inputFocused, "the dialog's field has the focus")
                compare(field.text, data.shown)
            }
            compare(findChild(window.full, "searchField").text, "")
            compare(findChild(window.full, "portField").text, "")
            compare(fixture.view.searchQuery, "")
            compare(fixture.view.listedCount, listed)
            compare(fixture.view.instances.rowCount(), instances)
            verify(!before.inputFocused, "the field behind has no focus while it is covered")

            if (data.opens === "mainMenu")
                mouseClick(window.full.menuButton)
            else if (data.opens === "addMenu")
                mouseClick(findChild(window.full, "addButton"))
            else if (menuOpen)
                menus.closeContextMenu()
            else
                mouseClick(findChild(frame, "dialogClose"))
            compare(fixture.dialogKind(), fixture.noDialog)
            verify(!menus.mainMenuOpen && !menus.contextMenuOpen && !findChild(window.full, "addMenu").visible)
            verify(before.inputFocused, "the focus is back in " + data.focusedField)
        }

        // The dialog's value is selected as it opens, so typing replaces it; a dialog
        // without a field holds the focus itself.
        function test_dialogTakesTheFocusAsItOpens_data() {
            return [
                { tag: "cooldown", request: { kind: DialogKind.Cooldown }, field: "secondsField", selected: "5" },
                { tag: "combo", request: { kind: DialogKind.Combo }, field: "comboName", selected: "New Combo" },
                { tag: "scan settings: the hold time", request: { kind: DialogKind.Scan }, field: "scan-holdSec", selected: "2.5" },
                { tag: "conditions: no field", request: { kind: DialogKind.Conditions }, field: "" }
            ]
        }
        function test_dialogTakesTheFocusAsItOpens(data) {
            const window = openWindow()
            const id = fixture.hotkeyId("Smile")
            fixture.setCooldown(id, 5)
            findChild(window.full, "searchField").focusInput()
            const request = Object.assign({ target: id }, data.request)
            fixture.openDialog(request)
            const frame = dialogFrame(window)
            if (data.field) {
                const field = findChild(frame, data.field)
                verify(field.inputFocused)
                compare(field.selectedText, data.selected)
            } else {
                verify(frame.activeFocus, "the dialog holds the focus")
            }
        }
    }
}
