#pragma once

#include <QEventLoop>
#include <QObject>
#include <QQuickWindow>
#include <QTimer>

// One way for the benchmarks to time what reaches the screen: a frame counts as shown
// when the window has swapped it.
namespace FrameTiming {

// Asks the window for a frame and waits until it is swapped; false after ten seconds.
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

} // namespace FrameTiming
