// One sealed whole-list rewrite of the profile store (an updateCompany) with 50 profiles of
// 20 remembered sign-ins each: read and open the entry, change one profile, seal and
// replace the entry atomically (with its fsyncs).
#include "KeyVault.h"
#include "PlatformDoubles.h"
#include "cls_LocalStore.h"

#include <benchmark/benchmark.h>

#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The library may call this function several times with growing iteration counts, and each call
// fills a new store in a new directory before its loop starts.
void BM_SealedRewrite(benchmark::State &state)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    MemoryKeyVault vault;
    // The directory and the vault are declared before the store, so they are destroyed after it.
    cls_LocalStore store(dir.path() + QStringLiteral("/store"), vault);
    const int profiles = 50;
    const int logins = 20;
    for (int i = 0; i < profiles; ++i) {
        QJsonArray list;
        for (int j = 0; j < logins; ++j) {
            list.append(QJsonObject {
                {QStringLiteral("username"), QStringLiteral("user%1").arg(j)},
                {QStringLiteral("password"), QStringLiteral("pass-%1-%2").arg(i).arg(j)},
                {QStringLiteral("comp_id"), j},
                {QStringLiteral("last_login"), 1767225600000.0 + j}});
        }
        store.writeCompanies(QJsonObject {
            {QStringLiteral("company_name"), QStringLiteral("Company %1").arg(i)},
            {QStringLiteral("server_address"), QStringLiteral("10.0.0.%1:8080").arg(i)},
            {QStringLiteral("cust_id"), QStringLiteral("CUST%1").arg(i)},
            {QStringLiteral("login_list"), list}});
    }
    // Checked before timing starts: with fewer profiles the loop would measure a smaller list than
    // the 50 profiles and 1,000 sign-ins meant here.
    if (store.readCompanies().size() != profiles) {
        state.SkipWithError("the store could not be filled");
        return;
    }
    qint64 n = 0;
    for (auto _ : state) {
        // The index runs from 0 to 49 and starts over, so n = 50 renames profile 0 again, now to
        // "Renamed 50". Because n keeps growing, no rewrite repeats the name already stored.
        const QJsonArray after =
            store.updateCompany(int(n % profiles), QStringLiteral("Renamed %1").arg(n),
                                QStringLiteral("10.0.0.1:8080"), QStringLiteral("CUST1"));
        benchmark::DoNotOptimize(after);
        ++n;
    }
    // Asked once after the loop, so that the check adds nothing to the timings.
    if (cls_LocalStore::takeWriteFailedNotice())
        state.SkipWithError("a rewrite failed");
}

} // namespace

BENCHMARK(BM_SealedRewrite)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
