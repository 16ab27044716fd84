#pragma once

class Navigator;

namespace MessageScreens {
// The broadcast message and clock-in screens, by name.
void registerAll(Navigator &navigator);
} // namespace MessageScreens
