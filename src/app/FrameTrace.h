#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>

class Navigator;
class QQuickItem;
class QQuickWindow;

// What the benchmarks read off a running app: when each frame's synchronisation began
// and when it was on the screen, when each screen came and when its transition ended,
// and the peak memory, on the monotonic clock the benchmark launches the process by.
// Off unless REVEZ_TRACE is set; then one line per event on standard output:
//
//   frame <sync ns> <swap ns>
//   leave <name> <ns>      the stack starts to move away from that screen
//   shown <name> <ns>      the new top's face is made
//   settled <name> <ns>    its transition has ended
//   peak-rss-kib <KiB>     when the process leaves on REVEZ_QUIT_AFTER
//
// REVEZ_QUIT_AFTER=first-frame leaves after the first frame; REVEZ_QUIT_AFTER=<screen>
// leaves after the first frame whose synchronisation began once that screen settled.
class FrameTrace : public QObject
{
    Q_OBJECT

public:
    static bool enabled();
    static std::int64_t nowNs();
    // The process's peak resident memory so far.
    static long peakRssKib();

    explicit FrameTrace(Navigator *navigator, QObject *parent = nullptr);
    // The window, once loaded with its screen stack.
    void attach(QQuickWindow *window);

private slots:
    void onBusyChanged();

private:
    void onShown();
    void settle();
    void leave();

    Navigator *m_navigator;
    QPointer<QQuickItem> m_stack;
    QString m_quitAfter;
    QString m_pending; // the screen whose transition has not ended yet
    std::atomic<std::int64_t> m_quitSettledNs {-1};
    std::atomic<bool> m_leaving {false};
    std::int64_t m_syncNs = 0; // render thread only
};
