/*
 * Registers the approval screens with the Navigator under one shared QML module name. The list
 * setups name their detail screen as text, such as "ELeaveDetail_View", so renaming a class means
 * changing that text too.
 */
#include "ApprovalScreens.h"

#include "ELeaveDetail_View.h"
#include "ELeaveList_View.h"
#include "MasterWFDetail_View.h"
#include "MasterWFList_View.h"
#include "Navigator.h"
#include "WFDetail_View.h"
#include "WFList_View.h"

namespace ApprovalScreens {

void registerAll(Navigator &navigator)
{
    const QString module = QStringLiteral("Revez.Approvals");
    navigator.registerView<WFList_View>(module);
    navigator.registerView<WFDetail_View>(module);
    navigator.registerView<MasterWFList_View>(module);
    navigator.registerView<MasterWFDetail_View>(module);
    navigator.registerView<ELeaveList_View>(module);
    navigator.registerView<ELeaveDetail_View>(module);
}

} // namespace ApprovalScreens
