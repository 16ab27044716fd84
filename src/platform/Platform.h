#pragma once

#include <QString>

class Clock;
class KeyVault;
class Browser;
class KeepAwake;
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
    static QNetworkAccessManager *network();
    // The application's private data folder (made on first use, mode 0700).
    static QString dataDir();

    static void setClock(Clock *clock);
    static void setKeyVault(KeyVault *vault);
    static void setBrowser(Browser *browser);
    static void setKeepAwake(KeepAwake *keepAwake);
    static void setNetwork(QNetworkAccessManager *network);
    static void setDataDir(const QString &dir);
};
