#pragma once

#include "WaitingCounts.h"

class Navigator;

namespace MessageScreens {
// The broadcast message and clock-in screens, by name.
void registerAll(Navigator &navigator);
// The messages, counted by those still unread, asked by the message list's own request.
void registerCounts(WaitingCounts &counts);
} // namespace MessageScreens
