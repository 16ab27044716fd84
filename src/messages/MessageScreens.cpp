#include "MessageScreens.h"

#include "ClockIn_View.h"
#include "MessageList_View.h"
#include "Navigator.h"

namespace MessageScreens {

void registerAll(Navigator &navigator)
{
    const QString module = QStringLiteral("Revez.Messages");
    navigator.registerView<MessageList_View>(module);
    navigator.registerView<ClockIn_View>(module);
}

void registerCounts(WaitingCounts &counts)
{
    counts.addSource(
        {.type = QStringLiteral("broadcast_message"),
         .list = MessageList_View::listSetup(),
         .count =
             [](const JsonRows &rows) {
                 int unread = 0;
                 for (qsizetype i = 0; i < rows.size(); ++i) {
                     if (!MessageList_View::isRead(rows.at(i).value(QLatin1String("msg_read"))))
                         ++unread;
                 }
                 return unread;
             },
         .message =
             [](int n) {
                 return n == 1 ? QStringLiteral("1 unread message")
                               : QString::number(n) + QStringLiteral(" unread messages");
             }});
}

} // namespace MessageScreens
