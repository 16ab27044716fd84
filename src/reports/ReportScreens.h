#pragma once

class Navigator;

namespace ReportScreens {
// The report query form and the report viewer, by name.
void registerAll(Navigator &navigator);
} // namespace ReportScreens
