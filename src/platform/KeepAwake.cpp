/*
 * Holds off the desktop's screen saver over the session bus. Inhibit returns a cookie, which
 * UnInhibit must hand back, so m_inhibited tells whether m_cookie stands for a request in force.
 */
#include "KeepAwake.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>

namespace {
const char *const kService = "org.freedesktop.ScreenSaver";
const char *const kPath = "/org/freedesktop/ScreenSaver";
const char *const kInterface = "org.freedesktop.ScreenSaver";
} // namespace

DeviceKeepAwake::~DeviceKeepAwake()
{
    setAwake(false);
}

void DeviceKeepAwake::setAwake(bool awake)
{
    // The wish is kept even if the request fails; m_inhibited then stays false, and the next
    // setAwake(true) asks again.
    m_awake = awake;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (awake && !m_inhibited) {
        if (!bus.isConnected())
            return;
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
        call << QStringLiteral("revezezazid") << QStringLiteral("Reading a report");
        // Blocks the caller for at most 2000 ms when nothing answers.
        QDBusReply<uint> reply = bus.call(call, QDBus::Block, 2000);
        if (reply.isValid()) {
            m_cookie = reply.value();
            m_inhibited = true;
        }
    } else if (!awake && m_inhibited) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                           QStringLiteral("UnInhibit"));
        call << m_cookie;
        if (bus.isConnected())
            bus.call(call, QDBus::NoBlock);
        m_inhibited = false;
    }
}
