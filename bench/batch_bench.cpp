// A run of decisions over 100 selected workflow rows against the demo server, against the
// same 100 requests sent one after another by a bare loop of ServerRequests: what the
// run's loop (selection, choices, fields, outcomes, progress) adds per document beyond the
// requests themselves. Target: 2 ms.
#include "ApprovalList.h"
#include "ApprovalScreens.h"
#include "DemoServerProcess.h"
#include "JsonRows.h"
#include "MenuScreens.h"
#include "Navigator.h"
#include "ServerRequest.h"
#include "ShareData.h"
#include "TestEnvironment.h"
#include "WorkflowDetail.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kDocuments = 100;

DemoServerProcess *g_server = nullptr;
Navigator *g_nav = nullptr;
QJsonObject g_row;
WorkflowDetail::Choice g_choice {QString(), 0};

// Spins until `done`, at most 60 s; false when the time ran out.
bool spinUntil(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// The bare loop: each request sent when the one before has answered.
qint64 bareLoopNs()
{
    ServerRequest request(QStringLiteral("workflow/runWorkFlow"));
    const ServerRequest::Fields fields = WorkflowDetail::actionFieldsOf(g_row, g_choice);
    int answered = 0;
    QEventLoop loop;
    const auto next = [&] {
        if (++answered == kDocuments)
            loop.quit();
        else
            QMetaObject::invokeMethod(
                &request, [&] { request.send(g_server->address(), fields); }, Qt::QueuedConnection);
    };
    QObject::connect(&request, &ServerRequest::replied, &loop, next);
    QObject::connect(&request, &ServerRequest::faulted, &loop, next);
    QElapsedTimer t;
    t.start();
    request.send(g_server->address(), fields);
    loop.exec();
    return t.nsecsElapsed();
}

// The run over the list's 100 rows, from the confirmation to its end.
qint64 runNs(ApprovalList *list)
{
    QJsonArray rows;
    for (int k = 0; k < kDocuments; ++k)
        rows.append(g_row);
    list->rows()->replace(JsonRows(rows));
    list->selectButtonHandler();
    list->selectAllHandler();
    list->batchChoiceHandler(g_choice.text);
    QEventLoop loop;
    QObject::connect(list, &ApprovalList::runChanged, &loop, [&] {
        if (!list->running())
            loop.quit();
    });
    QElapsedTimer t;
    t.start();
    list->confirmYesHandler();
    if (list->running())
        loop.exec();
    const qint64 ns = t.nsecsElapsed();
    // The summary closed: out of the mode, the list fetched again.
    list->alertCloseHandler();
    spinUntil([list] { return !list->refreshing(); });
    return ns;
}

void BM_BatchRun(benchmark::State &state)
{
    auto *list = qobject_cast<ApprovalList *>(g_nav->top());
    double overheadMs = 0;
    double bareMs = 0;
    int n = 0;
    for (auto _ : state) {
        const qint64 bare = bareLoopNs();
        const qint64 run = runNs(list);
        state.SetIterationTime(double(run) / 1e9);
        bareMs += double(bare) / 1e6;
        overheadMs += double(run - bare) / 1e6 / kDocuments;
        ++n;
    }
    // Every document went out and was answered.
    if (!list->summaryText().endsWith(QStringLiteral(", 100 taken by other")))
        state.SkipWithError(
            qPrintable(QStringLiteral("the run ended with: ") + list->summaryText()));
    state.counters["bare_loop_ms"] = bareMs / n;
    state.counters["overhead_ms_per_doc"] = overheadMs / n;
    state.counters["limit_ms_per_doc"] = 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TestEnvironment env;
    DemoServerProcess server {QStringLiteral(REVEZ_DEMO_SERVER)};
    if (!server.start() || !server.signIn(QStringLiteral("manager"))) {
        std::fprintf(stderr, "The demo server did not start: %s\n", qPrintable(server.errorText()));
        return 1;
    }
    g_server = &server;
    auto nav = DemoServerProcess::stack({MenuScreens::registerAll, ApprovalScreens::registerAll});
    g_nav = nav.get();
    nav->push(QStringLiteral("WFList_View"));
    auto *list = qobject_cast<ApprovalList *>(nav->top());
    if (!list || !DemoServerProcess::settle(list) || list->rows()->count() == 0) {
        std::fprintf(stderr, "The workflow list did not come\n");
        return 1;
    }
    g_row = list->rows()->rowAt(0);
    const QList<WorkflowDetail::Choice> choices = WorkflowDetail::choicesOf(g_row);
    if (choices.isEmpty()) {
        std::fprintf(stderr, "The first document offers no choice\n");
        return 1;
    }
    g_choice = choices.first();
    // The document decided once: every request after it is answered "taken by other", the
    // same work for the bare loop and for the run.
    server.call(QStringLiteral("workflow/runWorkFlow"),
                WorkflowDetail::actionFieldsOf(g_row, g_choice));
    benchmark::RegisterBenchmark("BM_BatchRun/100", BM_BatchRun)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
