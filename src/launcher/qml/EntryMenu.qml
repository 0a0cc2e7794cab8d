import QtQuick
import Zelo.Launcher

// The context menu of a cell. Its items are built by the menu model each
// time it opens, from the entry and the launcher's state at that moment.
ItemsMenu {
    id: root

    required property EntryMenuModel menuModel
    property string entryID
    // The open folder holding the cell; empty in the main grid.
    property string folderID

    // Opens at a point of the item clicked.
    function openFor(entry, folder, item, x, y) {
        entryID = entry
        folderID = folder || ""
        items = menuModel.itemsFor(entryID, folderID)
        if (items.length > 0)
            popup(item, x, y)
    }

    onChosen: (command, argument) => menuModel.performOn(entryID, command)
}
