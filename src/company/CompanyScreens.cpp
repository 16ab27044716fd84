/*
 * Registers both view types with the navigator under one module name, so that it can make them
 * itself.
 */
#include "CompanyScreens.h"

#include "CompanySelect_View.h"
#include "Login_View.h"
#include "Navigator.h"

namespace CompanyScreens {

void registerAll(Navigator &navigator)
{
    const QString module = QStringLiteral("Revez.Company");
    navigator.registerView<CompanySelect_View>(module);
    navigator.registerView<Login_View>(module);
}

} // namespace CompanyScreens
