// The stock balance grid with a reply of 10 000 rows:
//  - from the reply body to the first frame that shows it: the body is read (with the
//    first row's field order), the rows fill the grid's table and its columns are sized,
//    and the face, already on the screen under the loading overlay as it is while the
//    request is out, draws its next frame (target: 40 ms or less);
//  - the frame times while the grid is flicked from top to bottom, a screen height a
//    frame, so that every frame brings rows it has not drawn yet (target: no frame over
//    20 ms).

#include "FrameTiming.h"
#include "JsonRows.h"
#include "Navigator.h"
#include "StockBalanceEnquiry_View.h"
#include "Units.h"
#include "revez_qml_plugins.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
using FrameTiming::waitForFrame;

constexpr int kRows = 10000;

double msSince(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// A reply as the demo server sends it: its seven fields in the order it lists them.
QByteArray replyBody(int rows)
{
    QByteArray body = R"({"code":200,"products":[)";
    body.reserve(qsizetype(rows) * 200 + 64);
    for (int i = 0; i < rows; ++i) {
        const QByteArray n = QByteArray::number(10001 + i);
        if (i > 0)
            body += ',';
        body += R"({"prdt_code":"HT-)" + n + R"(","prdt_desc":"Kuatmas Claw Hammer )" + n +
            R"(oz Fibreglass Handle","prdt_bal":)" + QByteArray::number((i * 37) % 500 - 20) +
            R"(,"prdt_uom":"PCS","prdt_price":)" + QByteArray::number(12.5 + i % 300, 'f', 2) +
            R"(,"prdt_group":"Hand Tools","prdt_name2":"Tukul Kuku )" + n + R"(oz"})";
    }
    body += "]}";
    return body;
}

// A fresh stock screen whose face is on the screen, under its loading overlay.
struct Stage
{
    Navigator navigator;
    std::unique_ptr<StockBalanceEnquiry_View> logic;
    QQuickWindow window;
    std::unique_ptr<QObject> face;
    QQuickItem *grid = nullptr;

    bool make(QQmlComponent &component)
    {
        logic = std::make_unique<StockBalanceEnquiry_View>(&navigator, QVariant());
        logic->setState(QStringLiteral("loading"));
        window.resize(540, 960);
        face.reset(component.createWithInitialProperties(
            {{QStringLiteral("logic"), QVariant::fromValue(logic.get())}}));
        auto *item = qobject_cast<QQuickItem *>(face.get());
        if (!item)
            return false;
        item->setParentItem(window.contentItem());
        item->setSize(window.size());
        window.show();
        grid = item->findChild<QQuickItem *>(QStringLiteral("GrdProducts"));
        return grid && waitForFrame(window);
    }
    ~Stage() { face.reset(); }
};

QQmlComponent *g_face = nullptr;

QQmlComponent *stockFace()
{
    return g_face;
}

void BM_StockReplyToFirstFrame(benchmark::State &state)
{
    const QByteArray body = replyBody(kRows);
    if (stockFace()->isError()) {
        state.SkipWithError(qPrintable(stockFace()->errorString()));
        return;
    }
    double parseMs = 0, fillMs = 0, frameMs = 0;
    for (auto _ : state) {
        Stage stage; // not timed
        if (!stage.make(*stockFace())) {
            state.SkipWithError("no first frame of the empty face");
            return;
        }
        const auto start = Clock::now();
        QJsonObject head;
        JsonRows rows;
        const bool isJson = JsonRows::splitReply(body, QStringLiteral("products"), &head, &rows,
                                                 JsonRows::FieldOrder::Kept);
        const auto parsed = Clock::now();
        stage.logic->productsArrived(rows);
        const auto filled = Clock::now();
        const bool shown = waitForFrame(stage.window);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        parseMs += msSince(start, parsed);
        fillMs += msSince(parsed, filled);
        frameMs += msSince(filled, end);
        if (!shown || !isJson || stage.grid->property("rows").toInt() != kRows ||
            stage.grid->property("columns").toInt() != 7) {
            state.SkipWithError("the grid did not show the rows");
            return;
        }
    }
    const double n = double(state.iterations());
    state.counters["parse_ms"] = parseMs / n;
    state.counters["fill_ms"] = fillMs / n;
    state.counters["frame_ms"] = frameMs / n;
    state.counters["rows"] = kRows;
    state.counters["body_MB"] = double(body.size()) / 1e6;
}

void BM_StockGridFlickFrames(benchmark::State &state)
{
    const QByteArray body = replyBody(kRows);
    for (auto _ : state) {
        Stage stage;
        QJsonObject head;
        JsonRows rows;
        if (!stage.make(*stockFace()) ||
            !JsonRows::splitReply(body, QStringLiteral("products"), &head, &rows,
                                  JsonRows::FieldOrder::Kept)) {
            state.SkipWithError("no grid");
            return;
        }
        stage.logic->productsArrived(rows);
        if (!waitForFrame(stage.window)) {
            state.SkipWithError("no first frame of the grid");
            return;
        }
        QQuickItem *grid = stage.grid;
        const double page = grid->height();
        const double bottom = grid->property("contentHeight").toDouble() - page;
        double worst = 0, total = 0;
        int frames = 0;
        for (double y = page; y < bottom + page; y += page) {
            const auto start = Clock::now();
            grid->setProperty("contentY", std::min(y, bottom));
            if (!waitForFrame(stage.window)) {
                state.SkipWithError("a frame never came");
                return;
            }
            const double ms = msSince(start, Clock::now());
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
        }
        if (grid->property("contentY").toDouble() < bottom - 1) {
            state.SkipWithError("the grid did not reach its end");
            return;
        }
        state.SetIterationTime(worst / 1000);
        state.counters["frames"] = frames;
        state.counters["mean_frame_ms"] = total / frames;
        state.counters["worst_frame_ms"] = worst;
    }
}

BENCHMARK(BM_StockReplyToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
// One flick through 10 000 rows is long enough to time; the reported time is the worst frame.
BENCHMARK(BM_StockGridFlickFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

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
    QQmlComponent face(&engine, QUrl(QStringLiteral(
                                    "qrc:/qt/qml/Revez/Enquiries/Views/StockBalanceEnquiry_View.qml")));
    g_face = &face;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Targets: reply to first frame <= 40 ms; no frame over 20 ms while flicked.\n");
    return 0;
}
