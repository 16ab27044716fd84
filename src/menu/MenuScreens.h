#pragma once

class Navigator;

namespace MenuScreens {
// The main menu screen, by name.
void registerAll(Navigator &navigator);
} // namespace MenuScreens
