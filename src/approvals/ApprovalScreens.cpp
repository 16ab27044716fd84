/*
 * Connects the approval screens to the rest of the program: the list and detail views are
 * registered with the navigator, and each of the three lists becomes a source for the waiting
 * counts. A source pairs the list's own setup with a function that words its count.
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
    // All six views are registered under this one module name.
    const QString module = QStringLiteral("Revez.Approvals");
    navigator.registerView<WFList_View>(module);
    navigator.registerView<WFDetail_View>(module);
    navigator.registerView<MasterWFList_View>(module);
    navigator.registerView<MasterWFDetail_View>(module);
    navigator.registerView<ELeaveList_View>(module);
    navigator.registerView<ELeaveDetail_View>(module);
}

void registerCounts(WaitingCounts &counts)
{
    // Returns a function that holds both wordings by value, since it is called after this one has
    // returned. A count of 1 gives "1 document waits for your approval", 3 gives "3 documents wait
    // for your approval", and 0 takes the plural too.
    const auto waiting = [](const QString &one, const QString &many) {
        return [one, many](int n) {
            return n == 1 ? QStringLiteral("1 ") + one
                          : QString::number(n) + QLatin1Char(' ') + many;
        };
    };
    // listSetup is called on the class, so counting needs no list screen to be open.
    counts.addSource({.type = QStringLiteral("workflow"),
                      .list = WFList_View::listSetup(),
                      .message = waiting(QStringLiteral("document waits for your approval"),
                                         QStringLiteral("documents wait for your approval"))});
    counts.addSource(
        {.type = QStringLiteral("master_workflow"),
         .list = MasterWFList_View::listSetup(),
         .message = waiting(QStringLiteral("master document waits for your approval"),
                            QStringLiteral("master documents wait for your approval"))});
    counts.addSource(
        {.type = QStringLiteral("eleave"),
         .list = ELeaveList_View::listSetup(),
         .message = waiting(QStringLiteral("leave application waits for your approval"),
                            QStringLiteral("leave applications wait for your approval"))});
}

} // namespace ApprovalScreens
