#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <atomic>

class Navigator;
class QQuickItem;
class QQuickWindow;

// Warms up the first screen a user meets (the one after the splash) while the splash
// shows: plays the change from one screen to the next once, out of sight beneath what the
// window shows and with input off, on a screen stack of its own, then drops it with the
// faces and their logic. When the change comes for real, the next face's types are
// loaded, its pictures decoded, its glyphs made and every shader it is drawn with
// compiled: the software rasteriser compiles one for each way a piece is drawn (seen
// through or whole, merged with others or alone), so the warm-up goes through the very
// transition and rests on the next face for a frame, then shows it again with an alert
// over it for one more (the page is then drawn into the picture that stands for it under
// an overlay). It ends early when the stack moves.
class FirstScreenWarmUp : public QObject
{
    Q_OBJECT

public:
    // Null when the stack or either face cannot be made. `samples`, when given, is drawn
    // over the next face: what it shows only once it has data.
    static FirstScreenWarmUp *start(QQuickWindow *window, Navigator *navigator, const QString &from,
                                    const QString &to, const QUrl &samples = QUrl());

signals:
    void finished();

private slots:
    void onBusyChanged();

private:
    enum class Step { Changing, Resting, Covered, Done };

    FirstScreenWarmUp(QQuickWindow *window, Navigator *navigator, QQuickItem *stack);
    QQuickItem *show(const QString &screen, int operation, bool alert);
    void frameDrawn();
    void cover();
    void awaitFrame();
    void end();

    QQuickWindow *m_window;
    Navigator *m_navigator;
    QQuickItem *m_stack;
    Step m_step = Step::Changing;
    QString m_to;
    QUrl m_samples;
    std::atomic<bool> m_synced {false};
};
