pragma ComponentBehavior: Bound
import QtQuick
import Revez.Catalogue as Logic

// The selector panel of one filter over the whole filter screen: made the first time the
// filter's state comes, then kept (its text and rows live in the logic's selector). It is
// loaded by its address: a bound inline component is refused by a Loader in Qt 6.4.
Item {
    id: holder

    required property Logic.ProductCatalogue_View logic
    required property int filter
    readonly property bool shown: logic.state === logic.selectState(filter)
    readonly property Item panel: loader.item as Item

    anchors.fill: parent
    visible: shown
    onShownChanged: {
        if (shown && !loader.item)
            loader.setSource("qrc:/qt/qml/Revez/Ui/LookupSelectorView.qml",
                             { selector: holder.logic.selector(holder.filter) })
    }

    Loader {
        id: loader
        anchors.fill: parent
    }
}
