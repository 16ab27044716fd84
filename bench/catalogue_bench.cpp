// The product grid from a catalogue reply of 10 000 products to the first frame that
// shows it (see ListBench.h), on a phone in portrait (two bands a row) and on a tablet in
// landscape (seven columns side by side). Target: 40 ms or less.

#include "ListBench.h"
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
    return 0;
}
