#include "FrameTrace.h"

#include "Navigator.h"
#include "Screen.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

// One whole line at a time: frames are reported from the render thread.
void line(const QByteArray &text)
{
    std::fputs(text.constData(), stdout);
    std::fflush(stdout);
}

QByteArray screenLine(const char *what, const QString &screen, std::int64_t ns)
{
    return QByteArray(what) + ' ' + screen.toUtf8() + ' ' + QByteArray::number(ns) + '\n';
}

} // namespace

bool FrameTrace::enabled()
{
    return qEnvironmentVariableIsSet("REVEZ_TRACE");
}

std::int64_t FrameTrace::nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long FrameTrace::peakRssKib()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // KiB on Linux
}

FrameTrace::FrameTrace(Navigator *navigator, QObject *parent)
    : QObject(parent)
    , m_navigator(navigator)
    , m_quitAfter(qEnvironmentVariable("REVEZ_QUIT_AFTER"))
{
    connect(navigator, &Navigator::topChanged, this, &FrameTrace::onShown);
}

void FrameTrace::attach(QQuickWindow *window)
{
    auto *stack = window->findChild<QQuickItem *>(QStringLiteral("screenStack"));
    m_stack = stack;
    if (stack)
        connect(stack, SIGNAL(busyChanged()), this, SLOT(onBusyChanged()));

    // The render thread's own signals, taken where they happen.
    connect(
        window, &QQuickWindow::beforeSynchronizing, this, [this] { m_syncNs = nowNs(); },
        Qt::DirectConnection);
    connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            const std::int64_t swap = nowNs();
            line("frame " + QByteArray::number(m_syncNs) + ' ' + QByteArray::number(swap) + '\n');
            const std::int64_t settled = m_quitSettledNs.load();
            const bool done = m_quitAfter == QLatin1String("first-frame") ||
                (settled >= 0 && m_syncNs >= settled);
            if (done && !m_leaving.exchange(true))
                QMetaObject::invokeMethod(this, &FrameTrace::leave, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    if (m_navigator->top())
        onShown();
}

void FrameTrace::onShown()
{
    // The window's own handler has made the face by now: handlers declared in QML run
    // before those connected in C++.
    m_pending = m_navigator->topName();
    line(screenLine("shown", m_pending, nowNs()));
    // A screen retires first thing when the stack moves away from it.
    if (Screen *top = m_navigator->top()) {
        const QString name = m_pending;
        connect(top, &Screen::aliveChanged, this,
                [name] { line(screenLine("leave", name, nowNs())); });
    }
    if (!m_stack || !m_stack->property("busy").toBool())
        settle();
}

void FrameTrace::onBusyChanged()
{
    if (!m_stack->property("busy").toBool())
        settle();
}

void FrameTrace::settle()
{
    if (m_pending.isEmpty())
        return;
    const std::int64_t now = nowNs();
    line(screenLine("settled", m_pending, now));
    if (m_pending == m_quitAfter) {
        m_quitSettledNs = now;
        // A settled screen may draw nothing more by itself: ask for the frame that counts.
        if (auto *window = m_stack ? m_stack->window() : nullptr)
            window->update();
    }
    m_pending.clear();
}

void FrameTrace::leave()
{
    line("peak-rss-kib " + QByteArray::number(qint64(peakRssKib())) + '\n');
    QCoreApplication::quit();
}
