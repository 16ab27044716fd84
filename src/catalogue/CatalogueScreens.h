#pragma once

class Navigator;

namespace CatalogueScreens {
// The filter, product list, product detail and pricing screens, by name.
void registerAll(Navigator &navigator);
} // namespace CatalogueScreens
