// The product grid from a catalogue reply of 10 000 products to the first frame that
// shows it (see ListBench.h), on a phone in portrait (two bands a row) and on a tablet in
// landscape (seven columns side by side). Target: 40 ms or less.
//
// A product's detail with 100 000 detail rows (a hostile reply of some 25 MB) to its first
// frame, against the product list with as many rows: the detail's rows are made as they
// scroll in, as the list's are. Targets: 40 ms or less, and what it holds (held_MiB) at
// most 1.3 times the list's.

#include "ListBench.h"
#include "ProductCatalogueDetail_View.h"
#include "ProductCatalogueList_View.h"
#include "revez_qml_plugins.h"

#include <benchmark/benchmark.h>

#include <QQuickItem>

#include <cstdio>

namespace {

QQmlEngine *g_engine = nullptr;

void BM_CatalogueReplyToFirstFrame(benchmark::State &state)
{
    ListBench::Setup setup;
    setup.engine = g_engine;
    setup.face =
        QUrl(QStringLiteral("qrc:/qt/qml/Revez/Catalogue/Views/ProductCatalogueList_View.qml"));
    setup.rowsItem = QStringLiteral("LstProducts");
    setup.rowsField = QStringLiteral("catalogues");
    setup.rows = 10000;
    setup.body = ListBench::catalogueReply(setup.rows);
    setup.window = QSize(int(state.range(0)), int(state.range(1)));
    setup.makeLogic = [](Navigator *navigator) -> std::unique_ptr<Screen> {
        return std::make_unique<ProductCatalogueList_View>(navigator, QVariant());
    };
    setup.handOver = ListBench::toListScreen;
    ListBench::replyToFirstFrame(state, setup);
}

// Detail rows as a server may send them, about 250 bytes each.
QByteArray detailReply(int rows)
{
    return ListBench::listReply("details", rows, [](int i) {
        const QByteArray n = QByteArray::number(10000 + i);
        return R"({"prdt_no":)" + n + R"(,"prdt_code":"HT-)" + n +
            R"(","prdt_name1":"Harimau Adjustable Wrench )" + QByteArray::number(6 + i % 10) +
            R"(in","prdt_uom":"PCS","prdt_price":)" +
            QByteArray::number(10 + (i % 500) * 0.35, 'f', 2) + R"(,"prdt_bal":)" +
            QByteArray::number(i % 700) +
            R"(,"prdt_brand":"Harimau Tools","prdt_features":"Chrome vanadium steel, )" +
            R"(satin finish, laser-etched scale","weight_kg":0.6})";
    });
}

constexpr int kManyRows = 100000;

void BM_ProductDetailRowsToFirstFrame(benchmark::State &state)
{
    ListBench::Setup setup;
    setup.engine = g_engine;
    setup.face =
        QUrl(QStringLiteral("qrc:/qt/qml/Revez/Catalogue/Views/ProductCatalogueDetail_View.qml"));
    setup.rowsItem = QStringLiteral("GrpList");
    setup.rowsField = QStringLiteral("details");
    setup.rows = kManyRows;
    setup.body = detailReply(setup.rows);
    setup.makeLogic = [](Navigator *navigator) -> std::unique_ptr<Screen> {
        const QJsonObject row {{"prdt_no", 10001},
                               {"prdt_code", "HT-10001"},
                               {"prdt_desc", "Wrench"},
                               {"prdt_price", 12.5},
                               {"prdt_picture_exist", 0}};
        return std::make_unique<ProductCatalogueDetail_View>(navigator, QVariant(row));
    };
    setup.handOver = [](Screen &logic, const QJsonObject &, const JsonRows &rows) {
        static_cast<ProductCatalogueDetail_View &>(logic).showDetails(rows);
        logic.setState(QStringLiteral("normal"));
    };
    ListBench::replyToFirstFrame(state, setup);
}

// The yardstick: the product list with as many rows, in the same window.
void BM_ProductListRowsToFirstFrame(benchmark::State &state)
{
    ListBench::Setup setup;
    setup.engine = g_engine;
    setup.face =
        QUrl(QStringLiteral("qrc:/qt/qml/Revez/Catalogue/Views/ProductCatalogueList_View.qml"));
    setup.rowsItem = QStringLiteral("LstProducts");
    setup.rowsField = QStringLiteral("catalogues");
    setup.rows = kManyRows;
    setup.body = ListBench::catalogueReply(setup.rows);
    setup.makeLogic = [](Navigator *navigator) -> std::unique_ptr<Screen> {
        return std::make_unique<ProductCatalogueList_View>(navigator, QVariant());
    };
    setup.handOver = ListBench::toListScreen;
    ListBench::replyToFirstFrame(state, setup);
}

// One product whose code is a million characters without a blank and whose description
// is none or twenty megabytes of them (desc_MiB): to the first frame, once cut (a whole one held
// the interface for about a minute).
void BM_CatalogueUnbrokenTextToFirstFrame(benchmark::State &state)
{
    ListBench::Setup setup;
    setup.engine = g_engine;
    setup.face =
        QUrl(QStringLiteral("qrc:/qt/qml/Revez/Catalogue/Views/ProductCatalogueList_View.qml"));
    setup.rowsItem = QStringLiteral("LstProducts");
    setup.rowsField = QStringLiteral("catalogues");
    setup.rows = 1;
    const int descBytes = int(state.range(0)) * 1024 * 1024;
    setup.body = R"({"code":200,"catalogues":[{"prdt_no":1,"prdt_code":")" +
        QByteArray(1000000, 'W') + R"(","prdt_desc":")" + QByteArray(qMax(1, descBytes), 'W') +
        R"(","prdt_price":1.5,"prdt_picture_exist":0}]})";
    setup.makeLogic = [](Navigator *navigator) -> std::unique_ptr<Screen> {
        return std::make_unique<ProductCatalogueList_View>(navigator, QVariant());
    };
    setup.handOver = ListBench::toListScreen;
    ListBench::replyToFirstFrame(state, setup);
}

BENCHMARK(BM_CatalogueUnbrokenTextToFirstFrame)
    ->ArgName("desc_MiB")
    ->Arg(0)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_ProductDetailRowsToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_ProductListRowsToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// Window sizes in layout units (one unit to a pixel here): a phone in portrait, a tablet
// in landscape.
BENCHMARK(BM_CatalogueReplyToFirstFrame)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Args({1536, 1152})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    ListBench::QuickApp app(argc, argv);
    g_engine = app.engine();

    if (ListBench::QuickApp::runBenchmarks(argc, argv) != 0)
        return 1;
    std::printf("target: 10 000 products to the first frame in 40 ms or less\n");
    std::printf("target: 100 000 detail rows to the first frame in 40 ms or less, holding at "
                "most 1.3 times the product list's held_MiB\n");
    std::printf("target: a row with megabytes of unbroken text to the first frame with no frame "
                "over 100 ms\n");
    return 0;
}
