#pragma once

#include <QString>

class Clock;
class FileSystem;
class KeyVault;
class Browser;
class KeepAwake;
class Reachability;
class Notifier;
class Sharer;
class QNetworkAccessManager;

// The device services the rest of the application uses. The application installs the
// real ones at start; tests install doubles. Nothing here owns what it is given.
class Platform
{
public:
    static Clock &clock();
    static KeyVault &keyVault();
    static Browser &browser();
    static KeepAwake &keepAwake();
    // The device's notifications: the desktop's service unless one was installed.
    static Notifier &notifier();
    // Hands a written file to the device (opens it, or offers to share it).
    static Sharer &sharer();
    static QNetworkAccessManager *network();
    static Reachability &reachability();
    static FileSystem &fileSystem();
    // The application's private data folder (made on first use, mode 0700).
    static QString dataDir();
    // The sealed store's folder inside it.
    static QString storeDir();

    static void setClock(Clock *clock);
    static void setKeyVault(KeyVault *vault);
    static void setBrowser(Browser *browser);
    static void setKeepAwake(KeepAwake *keepAwake);
    static void setNotifier(Notifier *notifier);
    static void setSharer(Sharer *sharer);
    static void setNetwork(QNetworkAccessManager *network);
    static void setReachability(Reachability *reachability);
    static void setFileSystem(FileSystem *fileSystem);
    static void setDataDir(const QString &dir);
};
