#include "ApprovalScreens.h"

#include "ELeaveDetail_View.h"
#include "ELeaveList_View.h"
#include "MasterWFDetail_View.h"
#include "MasterWFList_View.h"
#include "Navigator.h"
#include "WFDetail_View.h"
#include "WFList_View.h"

namespace ApprovalScreens {

template<typename T>
static void add(Navigator &navigator, const char *name)
{
    const QString screen = QString::fromLatin1(name);
    navigator.registerScreen<T>(screen,
                                QUrl(QStringLiteral("qrc:/qt/qml/Revez/Approvals/Views/") + screen +
                                     QStringLiteral(".qml")));
}

void registerAll(Navigator &navigator)
{
    add<WFList_View>(navigator, "WFList_View");
    add<WFDetail_View>(navigator, "WFDetail_View");
    add<MasterWFList_View>(navigator, "MasterWFList_View");
    add<MasterWFDetail_View>(navigator, "MasterWFDetail_View");
    add<ELeaveList_View>(navigator, "ELeaveList_View");
    add<ELeaveDetail_View>(navigator, "ELeaveDetail_View");
}

} // namespace ApprovalScreens
