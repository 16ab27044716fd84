// Helper for the reply cache's crash test: keeps replies over and over (a few entries
// replaced in turn, each reply big enough that writing it takes a while) and now and then
// rewrites the profile list beside them, printing each generation once its writes have
// landed, until it is killed.
//
//   cache_writer <data folder> <key folder> <first generation>

#include "KeyVault.h"
#include "ReplyCache.h"
#include "cls_LocalStore.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QString data = args.at(1);
    // No keychain: the key comes from the key file at once.
    DeviceKeyVault vault(args.at(2), data + QStringLiteral("/store"), nullptr);
    vault.fetch();
    if (vault.state() != KeyVault::State::Ready)
        return 1;
    cls_LocalStore store(data + QStringLiteral("/store"), vault);
    ReplyCache cache(data + QStringLiteral("/replies"), vault);
    const QString filler(200000, QLatin1Char('r'));
    for (qint64 generation = args.at(3).toLongLong();; ++generation) {
        const int slot = int(generation % 8);
        const ReplyCache::Request request {{QStringLiteral("host"), QStringLiteral("C0"),
                                            QStringLiteral("C1"), QString::number(slot)},
                                           QStringLiteral("workflow/getWorkflowList"),
                                           {{QStringLiteral("comp_id"), QStringLiteral("C1")}}};
        const QJsonObject reply {
            {QStringLiteral("code"), 200},
            {QStringLiteral("wf_list"),
             QJsonArray {QJsonObject {{QStringLiteral("gen"), double(generation)},
                                      {QStringLiteral("slot"), slot},
                                      {QStringLiteral("filler"), filler}}}}};
        cache.put(request, QJsonDocument(reply).toJson(QJsonDocument::Compact));
        if (generation % 4 == 0) {
            const QJsonArray list =
                store.updateCompany(0, QStringLiteral("gen-%1").arg(generation),
                                    QStringLiteral("host-0"), QStringLiteral("C0"));
            if (list.isEmpty() || cls_LocalStore::takeWriteFailedNotice())
                return 1;
        }
        cache.flush();
        std::printf("%lld\n", generation);
        std::fflush(stdout);
    }
}
