// The workflow list from the reply body to the first frame that shows it: the body is
// parsed, the rows fill the list's model, and the face's ListView, already on the screen
// under the loading overlay as it is while the request is out, draws its next frame.
// Reported for 10 000 and 100 000 rows, with the ratio of the two.

#include "JsonRows.h"
#include "Navigator.h"
#include "Units.h"
#include "WFList_View.h"
#include "revez_qml_plugins.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace {

QQmlEngine *g_engine = nullptr;

// A reply as the business server sends it, rows shaped like the demo server's.
QByteArray replyBody(int rows)
{
    QByteArray body = R"({"code":200,"wf_list":[)";
    body.reserve(qsizetype(rows) * 260 + 64);
    for (int i = 0; i < rows; ++i) {
        const QByteArray n = QByteArray::number(100000 + i);
        if (i > 0)
            body += ',';
        body += R"({"wf_id":")" + n + R"(","doc_title":"Purchase Order PO-)" + n +
            R"(","wf_workflow_state_desc":"Amount {GREATER} 5000.00: manager approval",)" +
            R"("doc_type":"PO","hd_transno":"T)" + n +
            R"(","hd_type1":"AP","hd_type2":"01","wf_choice1":"Approve","wf_choice2":"Reject",)" +
            R"("wf_choice3":"Hold","wf_choice4":null,"wf_choice5":null})";
    }
    body += "]}";
    return body;
}

bool waitForFrame(QQuickWindow &window)
{
    QEventLoop loop;
    bool swapped = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    window.update();
    loop.exec();
    return swapped;
}

void BM_WfListReplyToFirstFrame(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QByteArray body = replyBody(rows);
    QQmlComponent face(g_engine,
                       QUrl(QStringLiteral("qrc:/qt/qml/Revez/Approvals/Views/WFList_View.qml")));
    if (face.isError()) {
        state.SkipWithError(qPrintable(face.errorString()));
        return;
    }

    double parseMs = 0, fillMs = 0, frameMs = 0;
    for (auto _ : state) {
        // Not timed: a fresh screen whose face is on the screen with its loading overlay.
        Navigator navigator;
        auto logic = std::make_unique<WFList_View>(&navigator, QVariant());
        logic->setState(QStringLiteral("loading"));
        QQuickWindow window;
        window.resize(540, 960);
        std::unique_ptr<QObject> made(face.createWithInitialProperties(
            {{QStringLiteral("logic"), QVariant::fromValue(logic.get())}}));
        auto *item = qobject_cast<QQuickItem *>(made.get());
        if (!item) {
            state.SkipWithError("the face could not be made");
            return;
        }
        item->setParentItem(window.contentItem());
        item->setSize(window.size());
        window.show();
        if (!waitForFrame(window)) {
            state.SkipWithError("no first frame of the empty face");
            return;
        }

        const auto start = std::chrono::steady_clock::now();
        // The request's own way with a list reply: one checking pass over the body, the
        // rows kept as bytes until they are drawn.
        QJsonObject head;
        JsonRows listed;
        const bool isJson = JsonRows::splitReply(body, QStringLiteral("wf_list"), &head, &listed);
        const auto parsed = std::chrono::steady_clock::now();
        logic->listRowsHandler(head, listed);
        const auto filled = std::chrono::steady_clock::now();
        const bool shown = waitForFrame(window);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        parseMs += std::chrono::duration<double, std::milli>(parsed - start).count();
        fillMs += std::chrono::duration<double, std::milli>(filled - parsed).count();
        frameMs += std::chrono::duration<double, std::milli>(end - filled).count();

        auto *list = item->findChild<QQuickItem *>(QStringLiteral("LstWf"));
        if (!shown || !isJson || !list ||
            list->property("count").toInt() != rows || logic->state() != QLatin1String("normal")) {
            state.SkipWithError("the list did not show the rows");
            return;
        }
        made.reset();
    }
    // Where the time goes, per iteration: parsing, filling the model, drawing the frame.
    const double n = double(state.iterations());
    state.counters["parse_ms"] = parseMs / n;
    state.counters["fill_ms"] = fillMs / n;
    state.counters["frame_ms"] = frameMs / n;
    state.counters["rows"] = rows;
    state.counters["body_MB"] = double(body.size()) / 1e6;
}

BENCHMARK(BM_WfListReplyToFirstFrame)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// Keeps the mean time per row count, for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[run.counters.at("rows").value] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<double, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    Units::instance()->setDensity(240, 1);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    g_engine = &engine;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto small = reporter.times.find(10000);
    const auto large = reporter.times.find(100000);
    if (small != reporter.times.end() && large != reporter.times.end()) {
        std::printf("10 000 rows: %.2f ms (target <= 40 ms); 100 000 rows: %.2f ms; "
                    "ratio %.2f (target <= 12)\n",
                    small->second, large->second, large->second / small->second);
    }
    return 0;
}
