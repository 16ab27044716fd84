#include "MenuScreens.h"

#include "MainMenu_view.h"
#include "Navigator.h"

namespace MenuScreens {

void registerAll(Navigator &navigator)
{
    navigator.registerScreen<MainMenu_view>(
            QStringLiteral("MainMenu_view"),
            QUrl(QStringLiteral("qrc:/qt/qml/Revez/Menu/Views/MainMenu_view.qml")));
}

} // namespace MenuScreens
