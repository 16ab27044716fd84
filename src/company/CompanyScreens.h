#pragma once

class Navigator;

namespace CompanyScreens {
// The company selection and login screens, by name.
void registerAll(Navigator &navigator);
} // namespace CompanyScreens
