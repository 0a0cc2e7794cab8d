import QtQuick
import Zelo.Launcher

// The launcher's own menu, on the backdrop and behind the search field's
// button; rebuilt from the model and the settings each time it opens.
ItemsMenu {
    id: root

    required property LauncherMenuModel menuModel

    // Opens at a point of the item clicked.
    function openAt(item, x, y) {
        items = menuModel.itemList()
        popup(item, x, y)
    }

    onChosen: (command, argument) => menuModel.perform(command, argument)
}
