// A product picture from the reply to the screen: a photo-like JPEG of about 1 MiB comes
// back from a form POST over loopback (sent as the product detail sends it), is handed to
// the picture item in a real window, decoded off the interface's thread at the size it is
// shown, and drawn. A timer ticks every millisecond on the interface's thread meanwhile;
// the longest gap between two ticks is the longest the interface stood still. Target: no
// stall over 16 ms. On an X display with OpenGL, or offscreen when QT_QPA_PLATFORM says so
// (as the list benchmarks, ListBench.h).

#include "ListBench.h"
#include "PictureDecoder.h"
#include "PictureView.h"
#include "ServerRequest.h"
#include "ShareData.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Gradients, soft shapes and sensor noise: a JPEG encoder finds about as much to keep as
// in a photograph.
QImage photo(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(90, 140, 200));
    sky.setColorAt(0.6, QColor(230, 210, 170));
    sky.setColorAt(1, QColor(70, 90, 50));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator random(42);
    for (int i = 0; i < 60; ++i) {
        QRadialGradient blob(random.bounded(size.width()), random.bounded(size.height()),
                             20 + random.bounded(size.width() / 4));
        blob.setColorAt(0, QColor::fromHsv(random.bounded(360), 160, 220, 180));
        blob.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(image.rect(), blob);
    }
    painter.end();
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int n = int(random.bounded(25)) - 12;
            const QRgb p = line[x];
            line[x] = qRgb(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255),
                           std::clamp(qBlue(p) + n, 0, 255));
        }
    }
    return image;
}

QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

// Grown or shrunk until the file is within a few per cent of 1 MiB.
QByteArray oneMebibytePhoto(QSize *size)
{
    constexpr double target = 1024 * 1024;
    QSize s(1200, 900);
    QByteArray bytes;
    for (int i = 0; i < 8; ++i) {
        bytes = jpeg(photo(s));
        const double ratio = target / double(bytes.size());
        if (std::abs(ratio - 1) < 0.03)
            break;
        const double k = std::sqrt(ratio);
        s = QSize(int(s.width() * k), int(s.height() * k));
    }
    *size = s;
    return bytes;
}

// The business server's picture endpoint on loopback, on a thread of its own so that
// sending the reply costs the interface's thread nothing: any POST gets the bytes.
class PictureServer : public QObject
{
public:
    explicit PictureServer(QByteArray body)
        : m_server(this)
        , m_body(std::move(body))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }
    quint16 listen()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        return m_server.serverPort();
    }

private:
    void serve(QTcpSocket *socket)
    {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray &seen = m_pending[socket];
            seen += socket->readAll();
            const qsizetype headEnd = seen.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            qsizetype length = 0;
            for (const QByteArray &line : seen.left(headEnd).split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            if (seen.size() < headEnd + 4 + length)
                return;
            m_pending.remove(socket);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " +
                          QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n");
            socket->write(m_body);
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QByteArray m_body;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

struct Stage
{
    std::unique_ptr<QQuickWindow> window;
    PictureView *view = nullptr;
};

// The first frame on the screen begun from now on.
bool waitForFrame(QQuickWindow *window)
{
    return ListBench::frameBegunAfter(*window) != 0;
}

// A phone's product detail: the picture across the width of a portrait screen.
Stage makeStage()
{
    Stage stage;
    stage.window = std::make_unique<QQuickWindow>();
    stage.window->setColor(Qt::white);
    stage.window->resize(1080, 1920);
    stage.view = new PictureView(stage.window->contentItem());
    stage.view->setPosition({40, 300});
    stage.view->setSize({1000, 750});
    stage.window->show();
    waitForFrame(stage.window.get());
    return stage;
}

// The longest gap between the ticks of a 1 ms timer on this thread while it runs.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double stop()
    {
        m_timer.stop();
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        return m_longest / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

QByteArray g_photo;
QSize g_photoSize;
quint16 g_port = 0;
double g_worstStall = 0;

// Spins the event loop until the view shows its picture, and one frame more.
bool waitUntilShown(Stage &stage)
{
    QEventLoop loop;
    QObject::connect(stage.view, &PictureView::statusChanged, &loop, [&] {
        if (stage.view->status() != PictureView::Decoding)
            loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    if (stage.view->status() == PictureView::Decoding)
        loop.exec();
    return stage.view->status() == PictureView::Ready && waitForFrame(stage.window.get());
}

void BM_PictureReplyToScreen(benchmark::State &state)
{
    QNetworkAccessManager network;
    StallMeter meter;
    double stallSum = 0, worst = 0, decodeSum = 0;
    for (auto _ : state) {
        Stage stage = makeStage();
        QElapsedTimer clock;
        meter.start();
        clock.start();

        // The product detail's own way: a form POST through the request class, its body
        // read at the request's bounded pace under the picture's cap.
        ServerRequest request(QStringLiteral("prdtPicture"));
        request.setNetworkAccessManager(&network);
        request.setReplyKind(ServerRequest::ReplyKind::Bytes);
        request.setMaxBodyBytes(PictureDecoder::kMaxBytes);
        QByteArray body;
        QEventLoop loop;
        QObject::connect(&request, &ServerRequest::bytesReplied, &loop,
                         [&](const QByteArray &bytes) {
                             body = bytes;
                             loop.quit();
                         });
        QObject::connect(&request, &ServerRequest::faulted, &loop, &QEventLoop::quit);
        request.send(QStringLiteral("127.0.0.1:%1").arg(g_port),
                     {{QStringLiteral("app_secret"), ShareData::appSecret()},
                      {QStringLiteral("comp_id"), QStringLiteral("1")},
                      {QStringLiteral("prdt_no"), QStringLiteral("42")}});
        loop.exec();
        const qint64 arrived = clock.nsecsElapsed();
        stage.view->setBytes(body);
        const bool shown = waitUntilShown(stage);
        const double seconds = clock.nsecsElapsed() / 1e9;
        const double stall = meter.stop();
        if (!shown || body.size() != g_photo.size()) {
            state.SkipWithError("the picture did not reach the screen");
            return;
        }
        state.SetIterationTime(seconds);
        stallSum += stall;
        worst = std::max(worst, stall);
        decodeSum += seconds - arrived / 1e9;
    }
    const double n = double(state.iterations());
    state.counters["stall_ms"] = stallSum / n;
    state.counters["worst_stall_ms"] = worst;
    state.counters["bytes_to_screen_ms"] = decodeSum / n * 1000;
    state.counters["reply_MiB"] = g_photo.size() / 1048576.0;
    g_worstStall = std::max(g_worstStall, worst);
}

// Bytes already in hand to the screen: the decode and the frame alone.
void BM_PictureBytesToScreen(benchmark::State &state)
{
    StallMeter meter;
    double stallSum = 0, worst = 0;
    for (auto _ : state) {
        Stage stage = makeStage();
        QElapsedTimer clock;
        meter.start();
        clock.start();
        stage.view->setBytes(g_photo);
        const bool shown = waitUntilShown(stage);
        const double seconds = clock.nsecsElapsed() / 1e9;
        const double stall = meter.stop();
        if (!shown) {
            state.SkipWithError("the picture did not reach the screen");
            return;
        }
        state.SetIterationTime(seconds);
        stallSum += stall;
        worst = std::max(worst, stall);
    }
    state.counters["stall_ms"] = stallSum / double(state.iterations());
    state.counters["worst_stall_ms"] = worst;
    g_worstStall = std::max(g_worstStall, worst);
}

// The decode by itself, as it would stall the interface were it done there.
void BM_DecodeAlone(benchmark::State &state)
{
    for (auto _ : state) {
        const QImage image = PictureDecoder::decode(g_photo, QSize(1000, 750));
        if (image.isNull()) {
            state.SkipWithError("the picture did not decode");
            return;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_PictureReplyToScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PictureBytesToScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DecodeAlone)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    ListBench::QuickApp app(argc, argv);

    g_photo = oneMebibytePhoto(&g_photoSize);
    QThread serverThread;
    auto *server = new PictureServer(g_photo);
    server->moveToThread(&serverThread);
    serverThread.start();
    QMetaObject::invokeMethod(
        server, [server] { g_port = server->listen(); }, Qt::BlockingQueuedConnection);
    if (g_port == 0) {
        std::fprintf(stderr, "cannot listen on loopback\n");
        return 1;
    }
    std::printf("photo: %dx%d, %.2f MiB at quality 95\n", g_photoSize.width(), g_photoSize.height(),
                g_photo.size() / 1048576.0);

    if (ListBench::QuickApp::runBenchmarks(argc, argv) != 0)
        return 1;
    std::printf("longest stall of the interface's thread: %.2f ms (target <= 16 ms)\n",
                g_worstStall);

    QMetaObject::invokeMethod(
        server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
