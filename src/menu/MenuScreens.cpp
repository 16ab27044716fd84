/*
 * Ties the main menu's class to its name in the Navigator.
 */
#include "MenuScreens.h"

#include "MainMenu_view.h"
#include "Navigator.h"

namespace MenuScreens {

void registerAll(Navigator &navigator)
{
    navigator.registerView<MainMenu_view>(QStringLiteral("Revez.Menu"));
}

} // namespace MenuScreens
