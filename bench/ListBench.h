#pragma once

// What the list benchmarks share: a list reply's body to the first frame that shows it,
// timed one way for every list. A fresh screen's face is on the screen under its loading
// overlay, as it is while the request is out; then the body is read the request's own
// way, the rows reach the screen's logic, and the time ends when the first frame whose
// synchronisation began after the hand-over is on the screen (a frame begun before would
// show the face without the rows). Parse, fill and frame times are counters of their own.
//
// On an X display with OpenGL (DISPLAY, or else a virtual one of its own), or offscreen
// when QT_QPA_PLATFORM says so.

#include "JsonRows.h"
#include "Navigator.h"
#include "Screen.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>

namespace ListBench {

// The application and QML engine a list benchmark runs in: on the display, or offscreen
// when QT_QPA_PLATFORM says so; test paths, one layout unit to a pixel, the project's
// modules importable.
class QuickApp
{
public:
    QuickApp(int &argc, char **argv);
    QQmlEngine *engine() { return &m_engine; }
    // Reads the benchmark's flags and runs the benchmarks asked for (reported by
    // `reporter`, or the console's); 1 for a flag it does not know.
    static int runBenchmarks(int &argc, char **argv,
                             benchmark::BenchmarkReporter *reporter = nullptr);
    // "xcb (llvmpipe)" or "offscreen": where the frames were drawn, for the report.
    static QString where();

private:
    static int &prepared(int &argc);
    QGuiApplication m_app;
    QQmlEngine m_engine;
};

// A list reply as a server sends it: `rows` rows under `field`, row i being `row(i)`.
QByteArray listReply(const char *field, int rows, const std::function<QByteArray(int)> &row);

// The replies of the lists measured, rows shaped like the demo server's: the workflow
// list ("wf_list"), the product catalogue ("catalogues") and the stock balances
// ("products", seven fields in the order the server lists them).
QByteArray workflowReply(int rows);
QByteArray catalogueReply(int rows);
QByteArray stockReply(int rows);

// Asks the window for a frame and waits for the first one on the screen whose
// synchronisation began at or after `sinceNs` (bench::nowNs(); now when 0). Returns when
// it was on the screen, or 0 after ten seconds without one.
std::int64_t frameBegunAfter(QQuickWindow &window, std::int64_t sinceNs = 0);

// The one window the stages draw in, as the app draws every screen in one window: made
// and shown on the first call, resized to `size`.
QQuickWindow &window(const QSize &size);

// A fresh screen whose face is on the screen under its loading overlay, with the item
// that shows the rows found by its objectName.
struct Stage
{
    Navigator navigator;
    std::unique_ptr<Screen> logic;
    QQuickWindow *window = nullptr;
    std::unique_ptr<QObject> face;
    QQuickItem *rowsItem = nullptr;

    // False (with the reason) when the face cannot be made or never drew.
    bool make(QQmlComponent &component, std::unique_ptr<Screen> screen, const QSize &size,
              const QString &rowsItemName, QString *failure);
    ~Stage();
};

struct Setup
{
    QQmlEngine *engine = nullptr;
    QUrl face; // the screen's face
    QString rowsItem; // the face's list or grid, by its objectName
    QString rowsField; // the reply's array
    JsonRows::FieldOrder order = JsonRows::FieldOrder::Dropped; // as the screen's endpoint asks
    QByteArray body; // the reply
    int rows = 0; // how many the body holds
    QSize window {540, 960};
    std::function<std::unique_ptr<Screen>(Navigator *)> makeLogic;
    // What the screen does with a successful reply's head and rows.
    std::function<void(Screen &, const QJsonObject &head, const JsonRows &rows)> handOver;
    // The rows item holds every row (and whatever else the face shows with them); when
    // not set, its `count` is `rows`.
    std::function<bool(const QQuickItem &rowsItem)> holdsRows;
};

// The hand-over of a list screen: its handler of a successful list reply.
void toListScreen(Screen &logic, const QJsonObject &head, const JsonRows &rows);

// The benchmark's iterations: each a fresh stage, the body read and handed over, and the
// first frame begun after. The iteration's time is from the read's start to that frame.
void replyToFirstFrame(benchmark::State &state, const Setup &setup);

// Reads the body as the request does: false when it is not one JSON object.
bool readRows(const Setup &setup, QJsonObject *head, JsonRows *rows);

} // namespace ListBench
