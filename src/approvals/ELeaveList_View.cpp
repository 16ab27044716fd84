#include "ELeaveList_View.h"

ELeaveList_View::ELeaveList_View(Navigator *navigator, const QVariant &data)
    : ApprovalList(navigator, data, listSetup())
{ }

ApprovalList::Setup ELeaveList_View::listSetup()
{
    return {QStringLiteral("eleave/getLeaveList"), QStringLiteral("el_list"),
            QStringLiteral("No E-Leave right now, thank you."), QStringLiteral("ELeaveDetail_View"),
            QStringLiteral("E-Leave")};
}
