/*
 * Registers the two message views with the navigator under one module name, and gives the waiting
 * counts a source that reuses the message list's own setup.
 */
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
         .waits =
             [](const QJsonObject &row) {
                 // A row without the field counts as waiting too, since isRead() takes a missing
                 // value as unread.
                 return !MessageList_View::isRead(row.value(QLatin1String("msg_read")));
             },
         .message =
             [](int n) {
                 return n == 1 ? QStringLiteral("1 unread message")
                               : QString::number(n) + QStringLiteral(" unread messages");
             }});
}

} // namespace MessageScreens
