/*
 * Registers the message list and clock-in views with the navigator, both under the one module name
 * "Revez.Messages".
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

} // namespace MessageScreens
