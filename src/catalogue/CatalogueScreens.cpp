/*
 * Registers the four catalogue screens with the navigator under one module name. The screens push
 * one another by name, so registration has to come before the first of them is opened.
 */
#include "CatalogueScreens.h"

#include "Navigator.h"
#include "ProductCatalogueDetail_View.h"
#include "ProductCatalogueList_View.h"
#include "ProductCataloguePricing_View.h"
#include "ProductCatalogue_View.h"

namespace CatalogueScreens {

void registerAll(Navigator &navigator)
{
    const QString module = QStringLiteral("Revez.Catalogue");
    navigator.registerView<ProductCatalogue_View>(module);
    navigator.registerView<ProductCatalogueList_View>(module);
    navigator.registerView<ProductCatalogueDetail_View>(module);
    navigator.registerView<ProductCataloguePricing_View>(module);
}

} // namespace CatalogueScreens
