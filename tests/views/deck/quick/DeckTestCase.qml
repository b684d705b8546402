import QtQuick
import QtTest
import Quenza

// A test case of the deck views against a deck fed by the mock VTube Studio's first
// sample model (the `fixture`): makes the middle column and finds its cards by name.
// The views are made in `stage`, the item the pointer acts on.
TestCase {
    id: test

    readonly property Item stage: parent
    property Component middleComponent: Component {
        DeckMiddleColumn {
            width: 620
            height: 820
            reducedMotion: true
        }
    }

    when: windowShown

    function middle(profile) {
        fixture.reset(profile || "")
        fixture.connect()
        const column = createTemporaryObject(middleComponent, test.stage, { deck: fixture.view })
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
    function center(item) {
        return item.mapToItem(test.stage, item.width / 2, item.height / 2)
    }
}
