/*
 * Hands out each device service as the installed object or, where none is installed, a fallback
 * made here. The setters only exchange pointers in one shared Services record, so they take effect
 * at the next call of a getter, while references handed out earlier still point to the former
 * object. Setting nullptr brings the fallback back. An installed object has to outlive its use,
 * and nothing here locks, so exchanging services while another thread asks for them is not
 * covered.
 */
#include "Platform.h"

#include "Browser.h"
#include "Clock.h"
#include "FileSystem.h"
#include "KeepAwake.h"
#include "KeyVault.h"
#include "Notifier.h"
#include "Reachability.h"
#include "Sharer.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QStandardPaths>

namespace {

// A null pointer, or an empty dataDir, means "not installed".
struct Services
{
    Clock *clock = nullptr;
    KeyVault *keyVault = nullptr;
    Browser *browser = nullptr;
    KeepAwake *keepAwake = nullptr;
    Notifier *notifier = nullptr;
    QNetworkAccessManager *network = nullptr;
    Reachability *reachability = nullptr;
    FileSystem *fileSystem = nullptr;
    Sharer *sharer = nullptr;
    QString dataDir;
};

Services &services()
{
    // Built on the first call, so it is ready even when a static object elsewhere asks during
    // start-up.
    static Services s;
    return s;
}

} // namespace

Clock &Platform::clock()
{
    // This fallback is built on the first call even when another clock is installed. Those behind
    // an if, as in keyVault(), are built only when needed.
    static SystemClock fallback;
    return services().clock ? *services().clock : fallback;
}

KeyVault &Platform::keyVault()
{
    if (!services().keyVault) {
        // Made on first use and kept for the whole run, as the key it holds is; never
        // destroyed after the application object has gone.
        static DeviceKeychain *keychain = new DeviceKeychain;
        // Both folders are fixed here, on the first use without an installed vault. A later
        // setDataDir() does not move this vault, so the data folder has to be set before.
        static DeviceKeyVault *fallback =
            new DeviceKeyVault(dataDir() + QStringLiteral("/keys"), storeDir(), keychain);
        return *fallback;
    }
    return *services().keyVault;
}

Browser &Platform::browser()
{
    static DesktopBrowser fallback;
    return services().browser ? *services().browser : fallback;
}

Sharer &Platform::sharer()
{
    static DesktopSharer fallback;
    return services().sharer ? *services().sharer : fallback;
}

void Platform::setSharer(Sharer *sharer)
{
    services().sharer = sharer;
}

KeepAwake &Platform::keepAwake()
{
    static DeviceKeepAwake fallback;
    return services().keepAwake ? *services().keepAwake : fallback;
}

Notifier &Platform::notifier()
{
    if (!services().notifier) {
        // Made on the user-interface thread on first use and kept for the whole run.
        static DesktopNotifier *fallback = new DesktopNotifier;
        return *fallback;
    }
    return *services().notifier;
}

QNetworkAccessManager *Platform::network()
{
    if (!services().network) {
        // One manager for the whole run, made on the user-interface thread on first use.
        static QNetworkAccessManager *fallback = new QNetworkAccessManager;
        return fallback;
    }
    return services().network;
}

Reachability &Platform::reachability()
{
    if (!services().reachability) {
        // Made on the user-interface thread on first use, kept for the whole run.
        static DeviceReachability *fallback = new DeviceReachability;
        return *fallback;
    }
    return *services().reachability;
}

FileSystem &Platform::fileSystem()
{
    static FileSystem fallback;
    return services().fileSystem ? *services().fileSystem : fallback;
}

QString Platform::storeDir()
{
    // Gives the path only: with "/tmp/x" as data folder it is "/tmp/x/store", and just "/tmp/x" is
    // made.
    return dataDir() + QStringLiteral("/store");
}

QString Platform::dataDir()
{
    QString dir = services().dataDir;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The folder must exist before its mode can be set. The mode is set on every call, so a folder
    // that was already there with wider access is narrowed too.
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

void Platform::setClock(Clock *clock)
{
    services().clock = clock;
}
void Platform::setKeyVault(KeyVault *vault)
{
    services().keyVault = vault;
}
void Platform::setBrowser(Browser *browser)
{
    services().browser = browser;
}
void Platform::setKeepAwake(KeepAwake *keepAwake)
{
    services().keepAwake = keepAwake;
}
void Platform::setNotifier(Notifier *notifier)
{
    services().notifier = notifier;
}
void Platform::setNetwork(QNetworkAccessManager *network)
{
    services().network = network;
}
void Platform::setReachability(Reachability *reachability)
{
    services().reachability = reachability;
}
void Platform::setFileSystem(FileSystem *fileSystem)
{
    services().fileSystem = fileSystem;
}
void Platform::setDataDir(const QString &dir)
{
    // An empty dir returns to the platform's own location.
    services().dataDir = dir;
}
