#!/usr/bin/python3
# A desktop settings portal on the session bus, for the colour-scheme tests: python3-dbusmock
# serves org.freedesktop.portal.Settings at the portal's name and path. It prints "ready"
# once it answers; then each line "scheme N" on standard input makes Read answer N and
# sends SettingChanged for it, and prints "sent".
import sys

import dbus
import dbusmock

NAME = 'org.freedesktop.portal.Desktop'
PATH = '/org/freedesktop/portal/desktop'
IFACE = 'org.freedesktop.portal.Settings'

server = dbusmock.DBusTestCase.spawn_server(NAME, PATH, IFACE, system_bus=False,
                                            stdout=sys.stderr)
portal = dbus.Interface(dbus.SessionBus().get_object(NAME, PATH), dbusmock.MOCK_IFACE)


def answer(scheme):
    # Read gives the value in a variant inside the reply's variant.
    portal.AddMethod(IFACE, 'Read', 'ss', 'v',
                     f'ret = dbus.UInt32({scheme}, variant_level=2)')


answer(int(sys.argv[1]) if len(sys.argv) > 1 else 0)
print('ready', flush=True)
try:
    for line in sys.stdin:
        words = line.split()
        if len(words) == 2 and words[0] == 'scheme':
            scheme = int(words[1])
            answer(scheme)
            portal.EmitSignal(IFACE, 'SettingChanged', 'ssv',
                              ['org.freedesktop.appearance', 'color-scheme',
                               dbus.UInt32(scheme, variant_level=1)])
            print('sent', flush=True)
finally:
    server.terminate()
    server.wait()
