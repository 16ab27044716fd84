#pragma once

// What the list benchmarks share: a list reply's body to the first frame that shows it.
// A fresh screen's face is on the screen under its loading overlay, as it is while the
// request is out; then the body is parsed the request's own way (one checking pass, the
// rows kept as bytes until drawn), the rows reach the list screen, and the face draws its
// next frame. Parse, fill and frame times are counters of their own.

#include "JsonRows.h"
#include "ListScreen.h"
#include "Navigator.h"
#include "Units.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace ListBench {

// The application and QML engine a list benchmark runs in: offscreen unless told
// otherwise, test paths, one layout unit to a pixel, the project's modules importable.
class QuickApp
{
public:
    QuickApp(int &argc, char **argv) : m_app((prepare(), argc), argv)
    {
        Units::instance()->setDensity(240, 1);
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
    QQmlEngine *engine() { return &m_engine; }

private:
    static void prepare()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
    }
    QGuiApplication m_app;
    QQmlEngine m_engine;
};

// A list reply as a server sends it: `rows` rows under `field`, row i being `row(i)`.
inline QByteArray listReply(const char *field, int rows, const std::function<QByteArray(int)> &row)
{
    QByteArray body = QByteArray(R"({"code":200,")") + field + R"(":[)";
    body.reserve(qsizetype(rows) * row(0).size() * 11 / 10 + 64);
    for (int i = 0; i < rows; ++i) {
        if (i > 0)
            body += ',';
        body += row(i);
    }
    body += "]}";
    return body;
}

inline bool waitForFrame(QQuickWindow &window)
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

struct Setup
{
    QQmlEngine *engine = nullptr;
    QUrl face;                 // the screen's face
    QString listName;          // the face's list, by its objectName
    QString rowsField;         // the reply's array
    QByteArray body;           // the reply
    int rows = 0;              // how many the body holds
    QSize window {540, 960};
    std::function<std::unique_ptr<ListScreen>(Navigator *)> makeLogic;
};

inline void replyToFirstFrame(benchmark::State &state, const Setup &setup)
{
    QQmlComponent face(setup.engine, setup.face);
    if (face.isError()) {
        state.SkipWithError(qPrintable(face.errorString()));
        return;
    }
    double parseMs = 0, fillMs = 0, frameMs = 0;
    for (auto _ : state) {
        // Not timed: a fresh screen whose face is on the screen with its loading overlay.
        Navigator navigator;
        std::unique_ptr<ListScreen> logic = setup.makeLogic(&navigator);
        logic->setState(QStringLiteral("loading"));
        QQuickWindow window;
        window.resize(setup.window);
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
        QJsonObject head;
        JsonRows listed;
        const bool isJson = JsonRows::splitReply(setup.body, setup.rowsField, &head, &listed);
        const auto parsed = std::chrono::steady_clock::now();
        logic->listRowsHandler(head, listed);
        const auto filled = std::chrono::steady_clock::now();
        const bool shown = waitForFrame(window);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        parseMs += std::chrono::duration<double, std::milli>(parsed - start).count();
        fillMs += std::chrono::duration<double, std::milli>(filled - parsed).count();
        frameMs += std::chrono::duration<double, std::milli>(end - filled).count();

        auto *list = item->findChild<QQuickItem *>(setup.listName);
        if (!shown || !isJson || !list || list->property("count").toInt() != setup.rows
            || logic->state() != QLatin1String("normal")) {
            state.SkipWithError("the list did not show the rows");
            return;
        }
        made.reset();
    }
    const double n = double(state.iterations());
    state.counters["parse_ms"] = parseMs / n;
    state.counters["fill_ms"] = fillMs / n;
    state.counters["frame_ms"] = frameMs / n;
    state.counters["rows"] = setup.rows;
    state.counters["body_MB"] = double(setup.body.size()) / 1e6;
}

} // namespace ListBench
