#pragma once

#include "WaitingCounts.h"

class Navigator;

namespace ApprovalScreens {
// The workflow, master workflow and e-leave screens, by name.
void registerAll(Navigator &navigator);
// The approval lists whose waiting documents the main menu counts, each asked by its
// list screen's own request.
void registerCounts(WaitingCounts &counts);
} // namespace ApprovalScreens
