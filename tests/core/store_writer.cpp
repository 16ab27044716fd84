// Helper for the store's crash test: rewrites a big profile list over and over, printing
// each generation once its write has returned, until it is killed.
//
//   store_writer <store folder> <key folder> <first generation>

#include "KeyVault.h"
#include "cls_LocalStore.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    // No keychain: the key comes from the key file at once.
    DeviceKeyVault vault(args.at(2), args.at(1), nullptr);
    vault.fetch();
    if (vault.state() != KeyVault::State::Ready)
        return 1;
    cls_LocalStore store(args.at(1), vault);
    for (qint64 generation = args.at(3).toLongLong();; ++generation) {
        const QString name = QStringLiteral("gen-%1").arg(generation);
        const QJsonArray list =
            store.updateCompany(0, name, QStringLiteral("host-0"), QStringLiteral("C0"));
        if (list.isEmpty() || cls_LocalStore::takeWriteFailedNotice())
            return 1;
        std::printf("%lld\n", generation);
        std::fflush(stdout);
    }
}
