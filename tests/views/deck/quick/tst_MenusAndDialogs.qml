import QtQuick
import QtTest
import Quenza

// The menu and dialog layers against a deck fed by the mock VTube Studio.
Item {
    id: root
    width: 1100
    height: 880

    // Stands for whatever lies under the menus: counts the presses that reach it.
    MouseArea {
        id: underneath
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        property int presses: 0
        onPressed: presses += 1
    }

    Component {
        id: dialogLayerComponent
        // Sized by each test: a size bound here would win over the one a test gives.
        DialogLayer {}
    }
    Component {
        id: menuLayerComponent
        MenuLayer { anchors.fill: parent }
    }
    Component {
        id: actionsComponent
        ActionsSection {
            x: 800
            width: 276
            height: 600
            reducedMotion: true
        }
    }
    // Alerts land here instead of in a message box; the desktop's other services are counted.
    QtObject {
        id: shell
        property var alerts: []
        property int logFolderOpens: 0
        // The system's start at login, which the menu reads and changes.
        property bool loginStart: false
        function alert(text) { alerts = alerts.concat([text]) }
        function openLogFolder() { logFolderOpens += 1; return true }
        function startsAtLogin() { return loginStart }
        function setStartsAtLogin(on) { loginStart = on; return loginStart }
    }

    TestCase {
        id: test
        name: "MenusAndDialogs"
        when: windowShown

        function deckWithModel() {
            fixture.reset("")
            fixture.connect()
            shell.alerts = []
            shell.logFolderOpens = 0
            shell.loginStart = false
            underneath.presses = 0
        }
        // Types text key by key (keySequence reads "500" as one shortcut, not three keys).
        function typeText(text) {
            for (const c of text)
                keyClick(c)
        }
        function dialogLayer() {
            const layer = createTemporaryObject(dialogLayerComponent, root, { dialogs: fixture.view.dialogs, shell: shell,
                                                                                 width: root.width, height: root.height })
            wait(0)
            return layer
        }
        function frameOf(layer) {
            const loader = findChild(layer, "dialogLoader")
            tryVerify(function () { return loader.item !== null }, 2000, "no dialog view")
            return loader.item
        }

        function test_secondsField_data() {
            return [
                { tag: "500 is stored as 300", typed: "500", stored: 300 },
                { tag: "no minus sign where the range has no negatives", typed: "-3", stored: 3 },
                { tag: "empty shows and stores the minimum", typed: "", stored: 0 },
                { tag: "letters are refused: empty, the minimum", typed: "abc", stored: 0 },
                { tag: "a number stays", typed: "12", stored: 12 },
                { tag: "letters between digits are dropped", typed: "1x2", stored: 12 },
                { tag: "a fraction", typed: "2.5", stored: 2.5 },
                { tag: "a second point is dropped", typed: "2.5.5", stored: 2.55 }
            ]
        }
        function test_secondsField(data) {
            deckWithModel()
            const id = fixture.hotkeyId("Smile")
            fixture.setCooldown(id, 7)
            const layer = dialogLayer()
            fixture.openDialog({ kind: DialogKind.Cooldown, target: id })
            const frame = frameOf(layer)
            const field = findChild(frame, "secondsField")
            compare(field.value, 7)
            field.focusInput()
            keySequence("ctrl+a")
            keyClick(Qt.Key_Delete)
            if (data.typed.length > 0)
                typeText(data.typed)
            mouseClick(findChild(frame, "saveButton"))
            compare(fixture.cooldown(id), data.stored)
            compare(fixture.dialogKind(), fixture.noDialog)
        }

        function test_fieldClampsWhenItLosesFocus() {
            deckWithModel()
            const layer = dialogLayer()
            fixture.openDialog({ kind: DialogKind.AutoRevert, target: fixture.hotkeyId("Smile") })
            const field = findChild(frameOf(layer), "secondsField")
            field.focusInput()
            typeText("500")
            compare(field.value, 500)
            field.forceActiveFocus() // the box itself, not its input
            compare(field.text, "300")
            compare(field.value, 300)
        }

        // A press on any other part of the dialog takes the focus from the field, so the
        // clamped value shows before a button is used.
        function test_pressElsewhereShowsTheClampedValue_data() {
            return [
                { tag: "seconds field, the title", request: { kind: DialogKind.Cooldown }, field: "secondsField",
                  typed: "500", press: "dialogTitle", shown: "300" },
                { tag: "seconds field, Save", request: { kind: DialogKind.Cooldown }, field: "secondsField",
                  typed: "500", press: "saveButton", shown: "300" },
                { tag: "scan hold time, a mode card", request: { kind: DialogKind.Scan }, field: "scan-holdSec",
                  typed: "100", press: "mode-hk", shown: "60" },
                { tag: "play count, Add gap", request: { kind: DialogKind.Cycle, startNew: true }, field: "playCount",
                  typed: "0", press: "addGap", shown: "1" },
                { tag: "the field itself keeps it, as typed", request: { kind: DialogKind.Cooldown }, field: "secondsField",
                  typed: "500", press: "secondsField", shown: "500", kept: true }
            ]
        }
        function test_pressElsewhereShowsTheClampedValue(data) {
            deckWithModel()
            const layer = dialogLayer()
            const request = data.request
            request.target = fixture.hotkeyId("Smile")
            fixture.openDialog(request)
            const frame = frameOf(layer)
            waitForRendering(frame)
            const field = findChild(frame, data.field)
            field.focusInput()
            keySequence("ctrl+a")
            keyClick(Qt.Key_Delete)
            typeText(data.typed)
            verify(field.inputFocused)
            const target = findChild(frame, data.press)
            mousePress(target)
            compare(field.inputFocused, data.kept === true)
            compare(field.text, data.shown)
            compare(field.value, Number(data.shown))
            mouseRelease(target)
        }

        // The upload cell opens the desktop's picture dialog; each choice is read into the
        // icon, the same file again included, or said to have failed.
        function test_uploadCellChoosesAPicture_data() {
            return [
                { tag: "a picture, twice", file: "dot.png", times: 2, alerts: [] },
                { tag: "not a picture", file: "notes.txt", times: 1, alerts: ["Image failed to load"] }
            ]
        }
        function test_uploadCellChoosesAPicture(data) {
            deckWithModel()
            const layer = dialogLayer()
            fixture.openDialog({ kind: DialogKind.Icon, target: fixture.hotkeyId("Smile"), targetKind: MenuKind.Hotkey })
            const frame = frameOf(layer)
            const path = fixture.writeScratchFile(data.file)
            for (let i = 0; i < data.times; ++i) {
                const opens = fixture.fileDialogRequest().opens
                frame.choice = "bolt"
                mouseClick(findChild(frame, "uploadCell"))
                const request = fixture.fileDialogRequest()
                compare(request.opens, opens + 1)
                compare(request.title, "Choose a picture")
                verify(!request.saving)
                verify(fixture.chooseInFileDialog(path))
                compare(frame.choice.startsWith("img:data:image/png;base64,"), data.alerts.length === 0)
            }
            compare(shell.alerts, data.alerts)
            fixture.openDialog(null)
        }

        // The icon editor's grid is as tall as its icons: the wheel over it scrolls the
        // dialog's body, in a step, without gliding.
        function test_wheelOverAGridWithNothingToScrollScrollsTheBody() {
            deckWithModel()
            const layer = dialogLayer()
            fixture.openDialog({ kind: DialogKind.Icon, target: fixture.hotkeyId("Smile"), targetKind: MenuKind.Hotkey })
            const frame = frameOf(layer)
            waitForRendering(frame)
            const body = findChild(frame, "dialogBody")
            const grid = findChild(frame, "iconGridView")
            verify(body.interactive)
            verify(!grid.interactive)
            mouseWheel(grid, grid.width / 2, 40, 0, -120)
            compare(body.contentY, 60)
            verify(!body.flicking)
        }

        function test_frameWidthsAndHeightCap_data() {
            return [
                { tag: "normal", type: DialogKind.Cooldown, width: 1100, height: 880, expected: 460 },
                { tag: "wide", type: DialogKind.Icon, width: 1100, height: 880, expected: 560 },
                { tag: "narrow window", type: DialogKind.Icon, width: 400, height: 880, expected: 352 }
            ]
        }
        function test_frameWidthsAndHeightCap(data) {
            deckWithModel()
            const layer = createTemporaryObject(dialogLayerComponent, root,
                                                { dialogs: fixture.view.dialogs, shell: shell, width: data.width, height: data.height })
            fixture.openDialog({ kind: data.type, target: fixture.hotkeyId("Smile"), targetKind: MenuKind.Hotkey })
            const frame = frameOf(layer)
            compare(frame.width, data.expected)
            verify(frame.height <= 0.88 * data.height)
            // The icon grid is taller than the room: the body scrolls.
            if (data.type === DialogKind.Icon)
                verify(findChild(frame, "dialogBody").interactive)
        }

        // The picker marks the current icon in its cell; a click on another cell moves
        // the choice and its mark there.
        function test_iconPickerMarksTheChoice() {
            deckWithModel()
            const layer = dialogLayer()
            fixture.openDialog({ kind: DialogKind.Icon, target: fixture.hotkeyId("Smile"), targetKind: MenuKind.Hotkey })
            const frame = frameOf(layer)
            const sheet = findChild(frame, "iconSheet")
            const mark = findChild(frame, "chosenMark")
            const cellOf = icon => fixture.view.dialogs.pickerIcons.indexOf(icon) + 1
            const corner = cell => Qt.point(cell % sheet.columns * sheet.pitch, Math.floor(cell / sheet.columns) * sheet.pitch)
            // Smile's automatic icon.
            compare(findChild(frame, "iconPreview").icon, "f-smile")
            verify(mark.visible)
            compare(Qt.point(mark.x, mark.y), corner(cellOf("f-smile")))
            compare(sheet.hiddenIcon, "f-smile")

            const second = corner(3)
            mouseClick(sheet, second.x + sheet.cellSize / 2, second.y + sheet.cellSize / 2)
            const icon = fixture.view.dialogs.pickerIcons[2]
            compare(findChild(frame, "iconPreview").icon, icon)
            compare(Qt.point(mark.x, mark.y), second)
            compare(sheet.hiddenIcon, icon)
            // A click in the gap between cells picks nothing.
            mouseClick(sheet, second.x + sheet.cellSize + 3, second.y + 5)
            compare(findChild(frame, "iconPreview").icon, icon)
        }

        // The dialog pops in over 200 ms, or at once when the system asks for reduced motion.
        function test_dialogPopsInUnlessMotionIsReduced_data() {
            return [
                { tag: "motion", reducedMotion: false, atOnce: false },
                { tag: "reduced motion", reducedMotion: true, atOnce: true }
            ]
        }
        function test_dialogPopsInUnlessMotionIsReduced(data) {
            deckWithModel()
            const layer = createTemporaryObject(dialogLayerComponent, root,
                                                { dialogs: fixture.view.dialogs, shell: shell, width: root.width,
                                                  height: root.height, reducedMotion: data.reducedMotion })
            fixture.openDialog({ kind: DialogKind.ClearAll })
            const frame = frameOf(layer)
            compare(frame.opacity === 1 && frame.scale === 1, data.atOnce)
            compare(findChild(layer, "dialogBackdrop").opacity === 1, data.atOnce)
            tryCompare(frame, "opacity", 1)
            tryCompare(frame, "scale", 1)
        }

        function test_backdropPressDoesNotClose() {
            deckWithModel()
            const layer = dialogLayer()
            fixture.openDialog({ kind: DialogKind.ClearAll })
            frameOf(layer)
            mouseClick(layer, 10, 10)
            compare(fixture.dialogKind(), DialogKind.ClearAll)
            compare(underneath.presses, 0)
            mouseClick(findChild(frameOf(layer), "dialogClose"))
            compare(fixture.dialogKind(), fixture.noDialog)
        }

        function test_dialogWithoutAViewClosesAndTheWindowGoesOn() {
            deckWithModel()
            const layer = dialogLayer()
            ignoreWarning(new RegExp("could not be shown"))
            fixture.openDialog({ kind: 99 })
            compare(fixture.dialogKind(), fixture.noDialog)
            tryCompare(layer, "visible", false)
            mouseClick(root, 10, 10)
            compare(underneath.presses, 1)
        }

        function test_deleteQuestionNamesTheFirstWord() {
            deckWithModel()
            fixture.view.openNewComboDialog()
            const id = fixture.view.dialogs.combo.save()
            fixture.view.dialogs.close()
            const layer = dialogLayer()
            fixture.openDialog({ kind: DialogKind.Combo, target: id })
            fixture.view.dialogs.combo.name = "Party Time"
            fixture.view.dialogs.combo.save()
            fixture.openDialog({ kind: DialogKind.ConfirmDelete, target: id, targetKind: MenuKind.Combo })
            const question = findChild(findChild(frameOf(layer), "deleteQuestion"), "warningText")
            compare(question.text, "Delete \"Party\"?")
        }

        function test_newComboIsCalledNewComboWithATimeId() {
            deckWithModel()
            const layer = dialogLayer()
            fixture.view.openNewComboDialog()
            const frame = frameOf(layer)
            compare(findChild(frame, "comboName").text, "New Combo")
            mouseClick(findChild(frame, "saveComboButton"))
            const ids = fixture.comboIds()
            compare(ids.length, 1)
            verify(/^c[0-9]+$/.test(ids[0]), ids[0])
            compare(fixture.comboName(ids[0]), "New Combo")
            compare(fixture.dialogKind(), fixture.noDialog)
        }

        function test_contextMenuNearTheEdges_data() {
            return [
                { tag: "room enough", x: 200, y: 100, left: 200 },
                { tag: "near the right edge", x: 1090, y: 100, left: 1090 - 210 },
                { tag: "near the bottom", x: 200, y: 870, left: 200 },
                // Opened to the left it would still end 5 px from the edge: pulled in to 8.
                { tag: "bottom-right corner", x: 1095, y: 875, left: 1100 - 8 - 210 },
                // Over the full window the menu stays on its surface, 16 px in from the window.
                { tag: "inset surface, near the bottom", x: 200, y: 870, left: 200, inset: 16 },
                { tag: "inset surface, bottom-right corner", x: 1095, y: 875, left: 1100 - 16 - 8 - 210, inset: 16 }
            ]
        }
        function test_contextMenuNearTheEdges(data) {
            deckWithModel()
            const inset = data.inset || 0
            const layer = createTemporaryObject(menuLayerComponent, root, { menus: fixture.view.menus, shell: shell,
                                                                               inset: inset })
            // A viewport far larger than the window: the card's own pull-in stays out of
            // the way, and the menu's placement alone decides.
            fixture.view.openContextMenu(MenuKind.Hotkey, fixture.hotkeyId("Smile"), data.x, data.y, 1e6, 1e6)
            const menu = findChild(layer, "contextMenu")
            verify(menu !== null)
            verify(menu.width >= 210)
            compare(menu.width, 210)
            compare(menu.x, data.left)
            const margin = inset + 8
            verify(menu.x >= margin && menu.x + menu.width <= root.width - margin)
            compare(menu.y, Math.max(margin, Math.min(data.y, root.height - margin - menu.height)))
        }

        function test_outsidePressClosesAndStillReachesItsTarget() {
            deckWithModel()
            const layer = createTemporaryObject(menuLayerComponent, root, { menus: fixture.view.menus, shell: shell })
            fixture.view.menus.openMainMenu({ top: 60, right: 20 })
            const menu = findChild(layer, "mainMenu")
            verify(menu !== null)
            // Inside the panel: stays open, nothing underneath is pressed.
            mousePress(menu, 5, 5)
            mouseRelease(menu, 5, 5)
            verify(fixture.view.menus.mainMenuOpen)
            compare(underneath.presses, 0)
            // Outside: closes, and the press arrives underneath.
            mouseClick(root, 30, 600)
            verify(!fixture.view.menus.mainMenuOpen)
            compare(underneath.presses, 1)

            fixture.view.openContextMenu(MenuKind.Hotkey, fixture.hotkeyId("Smile"), 300, 300, 0, 0)
            mouseClick(root, 30, 600, Qt.RightButton)
            verify(!fixture.view.menus.contextMenuOpen)
            compare(underneath.presses, 2)
        }

        // A click on an item with the pointer acts: the press on the menu is not outside it.
        function test_contextItemClickOpensItsDialog_data() {
            return [
                { tag: "cooldown", action: "cooldown", dialog: DialogKind.Cooldown },
                { tag: "conditions", action: "conditions", dialog: DialogKind.Conditions },
                { tag: "icon", action: "icon", dialog: DialogKind.Icon }
            ]
        }
        function test_contextItemClickOpensItsDialog(data) {
            deckWithModel()
            const layer = createTemporaryObject(menuLayerComponent, root, { menus: fixture.view.menus, shell: shell })
            fixture.view.openContextMenu(MenuKind.Hotkey, fixture.hotkeyId("Smile"), 300, 200, 1e6, 1e6)
            const item = findChild(layer, "contextItem-" + data.action)
            verify(item !== null)
            mouseClick(item)
            verify(!fixture.view.menus.contextMenuOpen)
            compare(fixture.dialogKind(), data.dialog)
            compare(underneath.presses, 0)
            fixture.openDialog(null)
        }

        // Export and import close the menu and open the desktop's file dialog: a save
        // dialog labelled Save that suggests "vts-config.json", or an open dialog.
        // Cancelling it does nothing and says nothing.
        function test_exportAndImportOpenTheFileDialog_data() {
            return [
                { tag: "export", item: "exportItem", title: "Export settings", saving: true, accept: "Save",
                  suggested: "vts-config.json" },
                { tag: "import", item: "importItem", title: "Import settings", saving: false, accept: "Open",
                  suggested: "" }
            ]
        }
        function test_exportAndImportOpenTheFileDialog(data) {
            deckWithModel()
            const layer = createTemporaryObject(menuLayerComponent, root, { menus: fixture.view.menus, shell: shell })
            const opens = fixture.fileDialogRequest().opens
            fixture.view.menus.openMainMenu({ top: 60, right: 20 })
            mouseClick(findChild(layer, data.item))
            verify(!fixture.view.menus.mainMenuOpen)
            tryVerify(function () { return fixture.fileDialogRequest().opens === opens + 1 }, 2000, "no file dialog")
            const request = fixture.fileDialogRequest()
            compare(request.title, data.title)
            compare(request.saving, data.saving)
            compare(request.acceptLabel, data.accept)
            compare(request.filters, ["JSON (*.json)"])
            compare(request.suggestedName, data.suggested)
            verify(fixture.chooseInFileDialog(""))
            compare(shell.alerts, [])
        }

        // The chosen file is the one the user typed, an absolute path in another folder
        // included: the export lands there and imports again; a file that is no settings
        // file is said to have failed.
        function test_settingsFilesGoWhereTheUserTyped() {
            deckWithModel()
            const layer = createTemporaryObject(menuLayerComponent, root, { menus: fixture.view.menus, shell: shell })
            const target = fixture.scratchPath("backup.json")
            layer.exportSettings()
            tryVerify(function () { return findChild(layer, "exportFileDialog").showing }, 2000, "no export dialog")
            verify(fixture.chooseInFileDialog(target))
            verify(JSON.parse(fixture.fileText(target)).__vtsExport === 1)
            compare(shell.alerts, [])
            layer.importSettings()
            tryVerify(function () { return findChild(layer, "importFileDialog").showing }, 2000, "no import dialog")
            verify(fixture.chooseInFileDialog(fixture.writeScratchFile("notes.txt")))
            compare(shell.alerts, ["Import failed: invalid file format"])
        }

        // After the menu's own items: the log folder, then the version at the foot.
        function test_logFolderItemClosesTheMenuAndOpensTheFolder() {
            deckWithModel()
            const layer = createTemporaryObject(menuLayerComponent, root, { menus: fixture.view.menus, shell: shell })
            fixture.view.menus.openMainMenu({ top: 60, right: 20 })
            const menu = findChild(layer, "mainMenu")
            const feedback = findChild(menu, "feedbackItem")
            const logFolder = findChild(menu, "logFolderItem")
            const version = findChild(menu, "versionText")
            verify(feedback.y < logFolder.y && logFolder.y < version.y)
            verify(version.text.startsWith("Quenza "))
            mouseClick(logFolder)
            verify(!fixture.view.menus.mainMenuOpen)
            compare(shell.logFolderOpens, 1)
        }

        // The switch shows the system's state as the menu opens, changes it, and keeps the menu open.
        function test_loginStartSwitchFollowsTheSystem() {
            deckWithModel()
            const layer = createTemporaryObject(menuLayerComponent, root, { menus: fixture.view.menus, shell: shell })
            shell.loginStart = true // switched on elsewhere before the menu opened
            fixture.view.menus.openMainMenu({ top: 60, right: 20 })
            const item = findChild(findChild(layer, "mainMenu"), "loginStartItem")
            verify(item.on)
            mouseClick(item)
            verify(!shell.loginStart)
            verify(!item.on)
            verify(fixture.view.menus.mainMenuOpen)
            mouseClick(item)
            verify(shell.loginStart && item.on)
        }

        // The control API's item comes after the menu's own items and opens its dialog,
        // whose view loads (here without a server behind it: switched off).
        function test_controlApiItemOpensItsDialog() {
            deckWithModel()
            const menuLayer = createTemporaryObject(menuLayerComponent, root, { menus: fixture.view.menus, shell: shell })
            const layer = dialogLayer()
            fixture.view.menus.openMainMenu({ top: 60, right: 20 })
            const menu = findChild(menuLayer, "mainMenu")
            const item = findChild(menu, "controlApiItem")
            verify(findChild(menu, "loginStartItem").y < item.y && item.y < findChild(menu, "versionText").y)
            mouseClick(item)
            verify(!fixture.view.menus.mainMenuOpen)
            compare(fixture.view.dialogs.kind, DialogKind.ControlApi)
            const frame = frameOf(layer)
            compare(findChild(frame, "controlApiState").text, Translator.t("controlApiOff", Translator.revision))
            verify(!findChild(frame, "controlApiSwitch").checked)
        }

        // In a window as narrow as the compact one, the foot's buttons never overlap.
        function test_footButtonsDoNotOverlapWhenNarrow_data() {
            return [
                { tag: "full window", width: 1100 },
                { tag: "compact window", width: 420 }
            ]
        }
        function test_footButtonsDoNotOverlapWhenNarrow(data) {
            deckWithModel()
            const layer = createTemporaryObject(dialogLayerComponent, root,
                                                { dialogs: fixture.view.dialogs, shell: shell, width: data.width, height: 620 })
            fixture.openDialog({ kind: DialogKind.Cooldown, target: fixture.hotkeyId("Smile") })
            const frame = frameOf(layer)
            const clear = findChild(frame, "clearRulesButton")
            const cancel = findChild(frame, "cancelButton")
            const a = clear.mapToItem(frame, 0, 0)
            const b = cancel.mapToItem(frame, 0, 0)
            const apart = a.x + clear.width <= b.x || a.y + clear.height <= b.y
            verify(apart, "the clear button overlaps the cancel button")
            verify(a.x >= 0 && b.x + cancel.width <= frame.width)
        }

        function test_languageKeepsTheMenuOpenAndRelabelsIt() {
            deckWithModel()
            const layer = createTemporaryObject(menuLayerComponent, root, { menus: fixture.view.menus, shell: shell })
            fixture.view.menus.openMainMenu({ top: 60, right: 20 })
            const menu = findChild(layer, "mainMenu")
            mouseClick(findChild(menu, "language-日本語"))
            verify(fixture.view.menus.mainMenuOpen)
            compare(fixture.view.menus.language, "日本語")
            compare(findChild(menu, "language-日本語").current, true)
            compare(findChild(menu, "language-English").current, false)
            mouseClick(findChild(menu, "showBindingsItem"))
            verify(fixture.view.menus.mainMenuOpen)
            verify(!fixture.view.showBindings)
        }

        function test_addMenuClosesOnAnOutsidePress() {
            deckWithModel()
            const section = createTemporaryObject(actionsComponent, root, { deck: fixture.view })
            wait(0)
            mouseClick(findChild(section, "addButton"))
            verify(section.addMenuOpen)
            mouseClick(root, 30, 600)
            verify(!section.addMenuOpen)
            compare(underneath.presses, 1)
            // The button itself toggles it, and an item opens its dialog.
            mouseClick(findChild(section, "addButton"))
            mouseClick(findChild(section, "addButton"))
            verify(!section.addMenuOpen)
            mouseClick(findChild(section, "addButton"))
            mouseClick(findChild(section, "addMenu-combo"))
            verify(!section.addMenuOpen)
            compare(fixture.dialogKind(), DialogKind.Combo)
        }
    }
}
