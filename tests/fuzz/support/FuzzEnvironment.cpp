#include "FuzzEnvironment.h"

#include "Browser.h"
#include "Clock.h"
#include "FakeNetwork.h"
#include "KeepAwake.h"
#include "KeyVault.h"
#include "Platform.h"
#include "PlatformDoubles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// 2024-03-15 10:00 UTC: sign-ins remembered "now" age the same way in every run.
constexpr qint64 kNowMs = 1710496800000LL;

struct Device
{
    FakeNetwork network;
    MemoryKeyVault vault;
    RecordingBrowser browser;
    FakeKeepAwake keepAwake;
    FixedClock clock {kNowMs};
    QTemporaryDir dataDir;

    static QString tempRoot()
    {
        // Stored profiles are written through on every save; memory-backed is quicker.
        const QString shm = QStringLiteral("/dev/shm");
        return QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
    }
    Device()
        : dataDir(tempRoot() + QStringLiteral("/revez-fuzz-XXXXXX"))
    { }
};

Device *g_device = nullptr;

void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // The screens' own warnings are expected under fuzzed replies; a fatal one is a crash.
    if (type == QtFatalMsg) {
        fprintf(stderr, "qFatal: %s\n", qPrintable(message));
        abort();
    }
}

} // namespace

void fuzzFail(const char *what, const QByteArray &detail)
{
    fprintf(stderr, "\n==FUZZ== broken invariant: %s\n", what);
    if (!detail.isEmpty())
        fprintf(stderr, "==FUZZ== %s\n", detail.constData());
    fflush(stderr);
    abort();
}

namespace FuzzEnvironment {

void init(int *argc, char ***argv)
{
    if (g_device)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    QStandardPaths::setTestModeEnabled(true);
    // Kept for the whole run; Qt wants argc to outlive the application object.
    static int count = argc ? *argc : 0;
    new QCoreApplication(count, argv ? *argv : nullptr);
    QCoreApplication::setApplicationName(QStringLiteral("revezezazid-fuzz"));
    g_device = new Device;
    if (!g_device->dataDir.isValid())
        fuzzFail("a private data folder could be made");
    Platform::setNetwork(&g_device->network);
    Platform::setKeyVault(&g_device->vault);
    Platform::setBrowser(&g_device->browser);
    Platform::setKeepAwake(&g_device->keepAwake);
    Platform::setClock(&g_device->clock);
    Platform::setDataDir(g_device->dataDir.path() + QStringLiteral("/data"));
}

FakeNetwork &network()
{
    return g_device->network;
}

void resetDevice()
{
    QDir data(g_device->dataDir.path() + QStringLiteral("/data"));
    if (data.exists() && !data.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        data.removeRecursively();
    g_device->browser.opened.clear();
    g_device->keepAwake.setAwake(false);
    g_device->clock.setNowMs(kNowMs);
}

void settle()
{
    // Deleting an object can post more work; three passes take what a screen leaves.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace FuzzEnvironment
