// The product grid from a catalogue reply of 10 000 products to the first frame that
// shows it, on a phone in portrait (two bands a row) and on a tablet in landscape (seven
// columns side by side). Target: 40 ms or less.

#include "ListFirstFrame.h"
#include "ProductCatalogueList_View.h"
#include "revez_qml_plugins.h"

#include <benchmark/benchmark.h>


#include <cstdio>

namespace {

QQmlEngine *g_engine = nullptr;

// A reply as the demo server sends it: products with their names and prices.
QByteArray replyBody(int rows)
{
    return ListBench::listReply("catalogues", rows, [](int i) {
        const QByteArray n = QByteArray::number(10000 + i);
        return R"({"prdt_no":)" + n + R"(,"prdt_code":"HT-)" + n
            + R"(","prdt_desc":"Harimau Adjustable Wrench )" + QByteArray::number(6 + i % 10)
            + R"(in","prdt_name2":"Sepana Boleh Laras","prdt_group":"Hand Tools",)"
            + R"("prdt_brand":"Harimau","prdt_model":"Harimau Classic","prdt_category":"Professional",)"
            + R"("prdt_price":)" + QByteArray::number(10 + (i % 500) * 0.35, 'f', 2)
            + R"(,"prdt_picture_exist":)" + QByteArray::number(i % 3 == 0 ? 0 : 1) + '}';
    });
}

void BM_CatalogueReplyToFirstFrame(benchmark::State &state)
{
    ListBench::Setup setup;
    setup.engine = g_engine;
    setup.face = QUrl(QStringLiteral("qrc:/qt/qml/Revez/Catalogue/Views/ProductCatalogueList_View.qml"));
    setup.listName = QStringLiteral("LstProducts");
    setup.rowsField = QStringLiteral("catalogues");
    setup.rows = 10000;
    setup.body = replyBody(setup.rows);
    setup.window = QSize(int(state.range(0)), int(state.range(1)));
    setup.makeLogic = [](Navigator *navigator) -> std::unique_ptr<ListScreen> {
        return std::make_unique<ProductCatalogueList_View>(navigator, QVariant());
    };
    ListBench::replyToFirstFrame(state, setup);
}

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

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("target: 10 000 products to the first frame in 40 ms or less\n");
    return 0;
}
