// What counting the lists that wait costs. An idle signed-in app on the main menu for a
// simulated hour (the fixed clock moved on in steps of ten seconds, every wake-up
// looking for what is due, the scripted server answering over real HTTP): the requests
// each list's endpoint gets in the foreground, in the background without notifications
// and in the background with them. Then the main menu's first frame, which must not wait
// for a count, and the frame that shows the counts when they come.

#include "ApprovalScreens.h"
#include "BenchSupport.h"
#include "ListBench.h"
#include "MainMenu_view.h"
#include "MenuScreens.h"
#include "MessageScreens.h"
#include "ModelLocator.h"
#include "PlatformDoubles.h"
#include "ShareData.h"
#include "SignedInFixture.h"
#include "WaitingCounts.h"
#include "revez_qml_plugins.h"

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <cstdio>

namespace {

QQmlEngine *g_engine = nullptr;
bool g_failed = false;

constexpr int kStepMs = 10 * 1000;
constexpr int kHourMs = 60 * 60 * 1000;
constexpr int kForegroundLimit = 12;

QJsonObject leaf(int no, const QJsonValue &parent, const QString &name, const QString &type = {})
{
    QJsonObject r {{"tmm_no", no}, {"tmm_parent", parent}, {"tmm_name", name}};
    if (!type.isEmpty())
        r.insert("tmm_type", type);
    return r;
}

// Every counted list, two in a folder.
QJsonArray menu()
{
    return {leaf(1, "root", "Approvals"),
            leaf(11, 1, "Workflow", "workflow"),
            leaf(12, 1, "Master Workflow", "master_workflow"),
            leaf(2, "root", "E-Leave", "eleave"),
            leaf(3, "root", "Messages", "broadcast_message"),
            leaf(4, "root", "Stock", "stock_balance_enquiry")};
}

// Signed in with the application's counts over the scripted server.
struct Session
{
    explicit Session(bool notifications)
        : fx(
              [](Navigator &nav) {
                  MenuScreens::registerAll(nav);
                  ApprovalScreens::registerAll(nav);
                  MessageScreens::registerAll(nav);
              },
              QString())
        , notifier(notifications)
        , counts(&notifier)
    {
        ApprovalScreens::registerCounts(counts);
        MessageScreens::registerCounts(counts);
        WaitingCounts::setCurrent(&counts);
        ModelLocator::instance()->shareData()->setMenu(menu());
    }
    ~Session() { WaitingCounts::setCurrent(nullptr); }

    bool settle()
    {
        return QTest::qWaitFor([this] { return !counts.isAsking(); }, 5000);
    }
    // The most requests any one endpoint got since `from`.
    int mostPerEndpoint(int from) const
    {
        QHash<QString, int> per;
        const auto requests = fx.server.requests();
        for (int i = from; i < requests.size(); ++i)
            ++per[requests.at(i).path];
        int most = 0;
        for (int n : std::as_const(per))
            most = std::max(most, n);
        return most;
    }

    SignedInFixture fx;
    RecordingNotifier notifier;
    WaitingCounts counts;
};

enum Mode { Foreground, Background, BackgroundNotifying };

void BM_IdleHourRequests(benchmark::State &state)
{
    const Mode mode = Mode(state.range(0));
    int most = 0;
    int total = 0;
    for (auto _ : state) {
        Session s(mode == BackgroundNotifying);
        s.fx.nav.push("MainMenu_view");
        if (!s.fx.server.waitForCount(4) || !s.settle()) {
            state.SkipWithError("the menu's counts were not asked");
            g_failed = true;
            return;
        }
        int from = 0;
        if (mode != Foreground) {
            s.counts.setApplicationState(Qt::ApplicationInactive);
            from = s.fx.server.count();
        }
        // The hour begins with the menu shown (its first round) and ends before the next.
        for (int t = kStepMs; t < kHourMs; t += kStepMs) {
            s.fx.env.clock.advance(kStepMs);
            s.counts.tick();
            if (!s.settle()) {
                state.SkipWithError("a count stayed out");
                g_failed = true;
                return;
            }
        }
        most = s.mostPerEndpoint(from);
        total = s.fx.server.count() - from;
    }
    state.counters["most_per_endpoint"] = most;
    state.counters["total"] = total;
    const int limit = mode == Background ? 0 : kForegroundLimit;
    state.counters["limit"] = limit;
    if (most > limit) {
        g_failed = true;
        state.SkipWithError("more requests than allowed");
    }
    const char *names[] = {"foreground", "background", "background with notifications"};
    std::printf("%s: at most %d requests per endpoint in the hour (limit %d), %d in all\n",
                names[mode], most, limit, total);
}

BENCHMARK(BM_IdleHourRequests)
    ->Arg(Foreground)
    ->Arg(Background)
    ->Arg(BackgroundNotifying)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The menu pushed and shown with its counts still out (the server answers them 100 ms
// later): the first frame comes with no count. Then the frame that shows the counts.
void BM_MenuFramesWithCounts(benchmark::State &state)
{
    QQuickWindow &window = ListBench::window(QSize(540, 960));
    std::atomic<std::int64_t> lastSync {0};
    const auto sync = QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &window,
        [&lastSync] { lastSync = bench::nowNs(); }, Qt::DirectConnection);
    QQmlComponent component(g_engine,
                            QUrl(QStringLiteral("qrc:/qt/qml/Revez/Menu/Views/MainMenu_view.qml")));
    double firstMs = 0;
    double countFrameMs = 0;
    double countToScreenMs = 0;
    for (auto _ : state) {
        Session s(false);
        for (const QString &path : {"workflow/getWorkflowList", "masterWorkflow/getWorkflowList",
                                    "eleave/getLeaveList", "message/getMessageList"})
            s.fx.server.queueJsonFor("/revezezazid/" + path,
                                     {{"code", 200}, {"wf_list", QJsonArray {QJsonObject()}}}, 100);
        const std::int64_t start = bench::nowNs();
        s.fx.nav.push("MainMenu_view");
        std::unique_ptr<QObject> face(component.createWithInitialProperties(
            {{"logic", QVariant::fromValue<QObject *>(s.fx.nav.top())}}));
        auto *item = qobject_cast<QQuickItem *>(face.get());
        if (!item) {
            state.SkipWithError(qPrintable(component.errorString()));
            g_failed = true;
            break;
        }
        item->setSize(QSizeF(540, 960));
        item->setParentItem(window.contentItem());
        const std::int64_t first = ListBench::frameBegunAfter(window, start);
        const bool counted = s.counts.count("workflow") >= 0;
        QSignalSpy changed(&s.counts, &WaitingCounts::countsChanged);
        if (!first || counted || !changed.wait(5000)) {
            state.SkipWithError(counted ? "the first frame waited for a count"
                                        : "no first frame, or no count came");
            g_failed = true;
            break;
        }
        s.settle();
        const std::int64_t arrived = bench::nowNs();
        const std::int64_t shown = ListBench::frameBegunAfter(window, arrived);
        firstMs = (first - start) / 1e6;
        countFrameMs = (shown - lastSync) / 1e6;
        countToScreenMs = (shown - arrived) / 1e6;
        state.SetIterationTime((shown - start) / 1e9);
        face.reset();
    }
    QObject::disconnect(sync);
    state.counters["first_frame_ms"] = firstMs;
    state.counters["count_frame_ms"] = countFrameMs;
    state.counters["count_to_screen_ms"] = countToScreenMs;
    if (countFrameMs > 16.7) {
        g_failed = true;
        state.SkipWithError("the counts' frame took longer than 16.7 ms");
    }
    std::printf("menu's first frame %.2f ms after the push, with no count; the counts' frame "
                "%.2f ms (limit 16.7), on the screen %.2f ms after they came\n",
                firstMs, countFrameMs, countToScreenMs);
}

BENCHMARK(BM_MenuFramesWithCounts)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    ListBench::QuickApp app(argc, argv);
    g_engine = app.engine();
    if (ListBench::QuickApp::runBenchmarks(argc, argv) != 0)
        return 1;
    return g_failed ? 1 : 0;
}
