/*
 * Registers both report screens under one module; RptQuery_View later opens the viewer by its
 * class name.
 */
#include "ReportScreens.h"

#include "Navigator.h"
#include "RptDetail_View.h"
#include "RptQuery_View.h"

namespace ReportScreens {

void registerAll(Navigator &navigator)
{
    const QString module = QStringLiteral("Revez.Reports");
    navigator.registerView<RptQuery_View>(module);
    navigator.registerView<RptDetail_View>(module);
}

} // namespace ReportScreens
