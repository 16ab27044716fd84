#pragma once

class Navigator;

namespace ApprovalScreens {
// The workflow, master workflow and e-leave screens, by name.
void registerAll(Navigator &navigator);
} // namespace ApprovalScreens
