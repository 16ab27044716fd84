/*
 * Measures how long a list screen takes from the bytes of a reply to the frame that shows its
 * rows. QuickApp chooses the platform and must exist before window() is called; the reply
 * functions build synthetic JSON bodies. For each iteration replyToFirstFrame() makes a new Stage,
 * reads the body with readRows(), passes the rows on through the setup's handOver and waits in
 * frameBegunAfter(). The stages share one window, while the screen's logic and its face are made
 * anew each time.
 */
#include "ListBench.h"

#include <malloc.h>
#include <unistd.h>

#include "BenchSupport.h"
#include "ListScreen.h"
#include "Units.h"

#include <QEventLoop>
#include <QFile>
#include <QMetaObject>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QTimer>

#include <atomic>
#include <chrono>

namespace ListBench {

namespace {

// A tablet held sideways fits on the virtual display.
constexpr QSize kScreen {1920, 1920};

double msBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

} // namespace

int &QuickApp::prepared(int &argc)
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so these variables must
    // be set before that. This is why the function sits in m_app's initialiser and hands argc
    // through. A platform chosen by the caller is left alone, and no display is started for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const QString display = bench::display(kScreen.width(), kScreen.height());
        qputenv("QT_QPA_PLATFORM", display.isEmpty() ? "offscreen" : "xcb");
        if (!display.isEmpty())
            qputenv("DISPLAY", display.toLocal8Bit());
    }
    QStandardPaths::setTestModeEnabled(true);
    return argc;
}

QuickApp::QuickApp(int &argc, char **argv)
    : m_app(prepared(argc), argv)
{
    Units::instance()->setDensity(240, 1);
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // where() asks for the platform's name, which is known only once m_app exists.
    benchmark::AddCustomContext("platform", where().toStdString());
}

int QuickApp::runBenchmarks(int &argc, char **argv, benchmark::BenchmarkReporter *reporter)
{
    // Initialize() takes the flags it knows out of argv, so whatever is left after the program's
    // name is reported as unrecognised.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (reporter)
        benchmark::RunSpecifiedBenchmarks(reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

QString QuickApp::where()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen")
        ? QStringLiteral("offscreen (Qt Quick's software renderer)")
        : platform + QStringLiteral(" on ") + qEnvironmentVariable("DISPLAY");
}

QByteArray listReply(const char *field, int rows, const std::function<QByteArray(int)> &row)
{
    QByteArray body = QByteArray(R"({"code":200,")") + field + R"(":[)";
    // Room for the whole body, so that it need not grow row by row: row 0 stands for all, with a
    // tenth more for longer numbers and 64 bytes for the frame around them. 1000 rows of 200 bytes
    // reserve 220064. row(0) is called even when `rows` is 0.
    body.reserve(qsizetype(rows) * row(0).size() * 11 / 10 + 64);
    for (int i = 0; i < rows; ++i) {
        if (i > 0)
            body += ',';
        body += row(i);
    }
    body += "]}";
    return body;
}

QByteArray workflowReply(int rows)
{
    return listReply("wf_list", rows, [](int i) {
        const QByteArray n = QByteArray::number(100000 + i);
        return R"({"wf_id":")" + n + R"(","doc_title":"Purchase Order PO-)" + n +
            R"(","wf_workflow_state_desc":"Amount {GREATER} 5000.00: manager approval",)" +
            R"("doc_type":"PO","hd_transno":"T)" + n +
            R"(","hd_type1":"AP","hd_type2":"01","wf_choice1":"Approve","wf_choice2":"Reject",)" +
            R"("wf_choice3":"Hold","wf_choice4":null,"wf_choice5":null})";
    });
}

QByteArray catalogueReply(int rows)
{
    return listReply("catalogues", rows, [](int i) {
        const QByteArray n = QByteArray::number(10000 + i);
        return R"({"prdt_no":)" + n + R"(,"prdt_code":"HT-)" + n +
            R"(","prdt_desc":"Harimau Adjustable Wrench )" + QByteArray::number(6 + i % 10) +
            R"(in","prdt_name2":"Sepana Boleh Laras","prdt_group":"Hand Tools",)" +
            R"("prdt_brand":"Harimau","prdt_model":"Harimau Classic","prdt_category":"Professional",)" +
            R"("prdt_price":)" + QByteArray::number(10 + (i % 500) * 0.35, 'f', 2) +
            R"(,"prdt_picture_exist":)" + QByteArray::number(i % 3 == 0 ? 0 : 1) + '}';
    });
}

QByteArray stockReply(int rows)
{
    return listReply("products", rows, [](int i) {
        const QByteArray n = QByteArray::number(10001 + i);
        // Balances run from -20 (row 0) to at most 479, so negative stock is among the rows;
        // prices run from 12.50 to 311.50.
        return R"({"prdt_code":"HT-)" + n + R"(","prdt_desc":"Kuatmas Claw Hammer )" + n +
            R"(oz Fibreglass Handle","prdt_bal":)" + QByteArray::number((i * 37) % 500 - 20) +
            R"(,"prdt_uom":"PCS","prdt_price":)" + QByteArray::number(12.5 + i % 300, 'f', 2) +
            R"(,"prdt_group":"Hand Tools","prdt_name2":"Tukul Kuku )" + n + R"(oz"})";
    });
}

std::int64_t frameBegunAfter(QQuickWindow &window, std::int64_t sinceNs)
{
    const std::int64_t since = sinceNs ? sinceNs : bench::nowNs();
    QEventLoop loop;
    std::atomic<std::int64_t> syncNs {0};
    std::atomic<std::int64_t> swapNs {0};
    // Both come from the render thread when there is one.
    QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &loop, [&] { syncNs = bench::nowNs(); },
        Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &loop,
        [&] {
            const std::int64_t now = bench::nowNs();
            // Skips a frame that was already under way. With `since` at 100, a frame synchronised
            // at 90 and swapped at 110 does not count; the next, synchronised at 120 and swapped
            // at 135, returns 135. Later swaps leave that value as it is.
            if (syncNs >= since && swapNs == 0) {
                swapNs = now;
                // Queued, so that the quit is handled by the loop in its own thread. A direct quit
                // before exec() had begun would be lost, and the wait would last until the
                // timeout.
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            }
        },
        Qt::DirectConnection);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    window.update();
    loop.exec();
    return swapNs;
}

QQuickWindow &window(const QSize &size)
{
    // A plain pointer that is not deleted at exit, so no static destructor touches the window
    // after the application has gone.
    static QQuickWindow *shared = [] {
        auto *made = new QQuickWindow;
        made->setColor(Qt::white);
        return made;
    }();
    if (shared->size() != size)
        shared->resize(size);
    if (!shared->isVisible())
        shared->show();
    return *shared;
}

bool Stage::make(QQmlComponent &component, std::unique_ptr<Screen> screen, const QSize &size,
                 const QString &rowsItemName, QString *failure)
{
    if (component.isError()) {
        *failure = component.errorString();
        return false;
    }
    window = &ListBench::window(size);
    logic = std::move(screen);
    // Set before the face is made, so that its bindings find the loading state from the start.
    logic->setState(QStringLiteral("loading"));
    face.reset(component.createWithInitialProperties(
        {{QStringLiteral("logic"), QVariant::fromValue(logic.get())}}));
    auto *item = qobject_cast<QQuickItem *>(face.get());
    if (!item) {
        *failure = QStringLiteral("the face could not be made");
        return false;
    }
    item->setParentItem(window->contentItem());
    item->setSize(size);
    rowsItem = item->findChild<QQuickItem *>(rowsItemName);
    if (!rowsItem) {
        *failure = QStringLiteral("the face has no ") + rowsItemName;
        return false;
    }
    // Waiting here keeps the cost of the face's first drawing out of the time measured later.
    if (!frameBegunAfter(*window)) {
        *failure = QStringLiteral("no first frame of the empty face");
        return false;
    }
    return true;
}

Stage::~Stage()
{
    // The face goes before the logic it reads.
    face.reset();
}

bool readRows(const Setup &setup, QJsonObject *head, JsonRows *rows)
{
    return JsonRows::splitReply(setup.body, setup.rowsField, head, rows, setup.order);
}

void toListScreen(Screen &logic, const QJsonObject &head, const JsonRows &rows)
{
    // The cast is unchecked: this hand-over fits only a setup whose makeLogic gives a ListScreen.
    static_cast<ListScreen &>(logic).listRowsHandler(head, rows);
}

namespace {

bool holdsEveryRow(const Setup &setup, const QQuickItem &rowsItem)
{
    // An item without a `count` property reads as 0 and so fails for a list that has rows.
    return setup.holdsRows ? setup.holdsRows(rowsItem)
                           : rowsItem.property("count").toInt() == setup.rows;
}

} // namespace

namespace {

// Resident memory now, in MiB, after what was freed has gone back to the system.
double residentMiB()
{
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field is the resident size in pages: 25600 pages of 4096 bytes make 100 MiB.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0
                             : 0;
}

} // namespace

void replyToFirstFrame(benchmark::State &state, const Setup &setup)
{
    QQmlComponent face(setup.engine, setup.face);
    double parseMs = 0, fillMs = 0, frameMs = 0, heldMiB = 0;
    for (auto _ : state) {
        Stage stage; // not timed
        QString failure;
        if (!stage.make(face, setup.makeLogic(&stage.navigator), setup.window, setup.rowsItem,
                        &failure)) {
            state.SkipWithError(qPrintable(failure));
            return;
        }

        const double before = residentMiB(); // not timed
        const std::int64_t startNs = bench::nowNs();
        const auto start = std::chrono::steady_clock::now();
        QJsonObject head;
        JsonRows rows;
        const bool isJson = readRows(setup, &head, &rows);
        const auto parsed = std::chrono::steady_clock::now();
        setup.handOver(*stage.logic, head, rows);
        const auto filled = std::chrono::steady_clock::now();
        const std::int64_t handedOverNs = bench::nowNs();
        const std::int64_t swapNs = frameBegunAfter(*stage.window, handedOverNs);
        // Checked before anything is added up, so an iteration that showed the wrong thing leaves
        // no figures behind.
        if (!swapNs || !isJson || !holdsEveryRow(setup, *stage.rowsItem) ||
            stage.logic->state() != QLatin1String("normal")) {
            state.SkipWithError("the face did not show the rows");
            return;
        }
        // Counts only for a benchmark registered with UseManualTime(). With the read begun at 0
        // ms, parsed at 4, handed over at 6 and swapped at 22, the iteration takes 0.022 s: 4 ms
        // of parsing, 2 of filling and 16 of frame.
        state.SetIterationTime(double(swapNs - startNs) / 1e9);
        state.PauseTiming();
        // The head, the rows and the stage are still alive here, so their memory is in the
        // difference.
        heldMiB += residentMiB() - before;
        state.ResumeTiming();
        parseMs += msBetween(start, parsed);
        fillMs += msBetween(parsed, filled);
        frameMs += double(swapNs - handedOverNs) / 1e6;
    }
    // Where the time goes, per iteration: reading the body, the rows reaching the model,
    // the frame.
    const double n = double(state.iterations());
    state.counters["parse_ms"] = parseMs / n;
    state.counters["fill_ms"] = fillMs / n;
    state.counters["frame_ms"] = frameMs / n;
    // What the rows and their face hold once shown, the body's bytes included.
    state.counters["held_MiB"] = heldMiB / n;
    state.counters["rows"] = setup.rows;
    state.counters["body_MB"] = double(setup.body.size()) / 1e6;
}

} // namespace ListBench
