// The memory a request takes for a 100 MB reply body sent without a Content-Length (the
// body ends when the connection closes). The request stops reading at its cap while the
// body streams in, so its peak stays near the cap however long the body is. Reported: the
// peak resident memory above what the process held before the request, next to the cap.

#include "ServerRequest.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <malloc.h>

namespace {

constexpr qint64 kBodyBytes = 100LL * 1000 * 1000;
constexpr qint64 kChunk = 64 * 1024;

// A server on its own thread that answers every request with kBodyBytes of a JSON text
// and no Content-Length, written a chunk at a time as the socket drains, so it never holds
// more than a few chunks itself.
class StreamingServer : public QObject
{
public:
    quint16 start()
    {
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
        return m_server.listen(QHostAddress::LocalHost, 0) ? m_server.serverPort() : 0;
    }

private:
    void serve(QTcpSocket *socket)
    {
        auto *sent = new qint64(-1); // -1: the request has not been read yet
        connect(socket, &QTcpSocket::disconnected, socket, [socket, sent] {
            delete sent;
            socket->deleteLater();
        });
        auto pump = [socket, sent] {
            if (*sent < 0) {
                if (!socket->readAll().contains("\r\n\r\n"))
                    return; // the body of the request follows its head in the same packet
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                              "Connection: close\r\n\r\n{\"code\":200,\"x\":\"");
                *sent = 0;
            }
            static const QByteArray chunk(kChunk, 'a');
            while (socket->bytesToWrite() < 4 * kChunk && *sent < kBodyBytes) {
                socket->write(chunk);
                *sent += kChunk;
            }
            if (*sent >= kBodyBytes && socket->bytesToWrite() == 0) {
                socket->write("\"}");
                socket->disconnectFromHost();
            }
        };
        connect(socket, &QTcpSocket::readyRead, socket, pump);
        connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    }

    QTcpServer m_server {this}; // a child, so that it moves to the server's thread too
};

qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(strlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts the high-water mark of resident memory afresh from what is resident now.
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

quint16 g_port = 0;

void BM_UnsizedBodyPastTheCap(benchmark::State &state)
{
    double worstPeakMiB = 0;
    bool refused = true;
    for (auto _ : state) {
        ServerRequest request(QStringLiteral("x"));
        request.setTimeoutMs(60000);
        int faulted = 0;
        int replied = 0;
        QEventLoop loop;
        QObject::connect(&request, &ServerRequest::faulted, &loop, [&] {
            ++faulted;
            loop.quit();
        });
        QObject::connect(&request, &ServerRequest::replied, &loop, [&] {
            ++replied;
            loop.quit();
        });
        malloc_trim(0);
        const qint64 before = statusKiB("VmRSS:");
        if (!resetPeak()) {
            state.SkipWithError("the peak of resident memory cannot be reset here");
            return;
        }
        request.send(QStringLiteral("127.0.0.1:%1").arg(g_port), {});
        loop.exec();
        const qint64 peak = statusKiB("VmHWM:");
        worstPeakMiB = std::max(worstPeakMiB, double(peak - before) / 1024.0);
        refused = refused && faulted == 1 && replied == 0 &&
            request.lastFault() == ServerRequest::Fault::TooLarge;
    }
    if (!refused)
        state.SkipWithError("the body was not refused at the cap");
    state.counters["peak_over_start_MiB"] = worstPeakMiB;
    state.counters["cap_MiB"] = double(ServerRequest::kMaxBodyBytes) / (1024.0 * 1024.0);
    state.counters["body_MB"] = double(kBodyBytes) / 1e6;
}

BENCHMARK(BM_UnsizedBodyPastTheCap)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    // Large blocks straight from the system and back to it when freed, so that what one
    // run frees does not hide the next run's peak.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);

    QThread serverThread;
    StreamingServer server;
    server.moveToThread(&serverThread);
    serverThread.start();
    QMetaObject::invokeMethod(
        &server, [&server] { g_port = server.start(); }, Qt::BlockingQueuedConnection);
    if (g_port == 0)
        return 1;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    serverThread.quit();
    serverThread.wait();
    return 0;
}
