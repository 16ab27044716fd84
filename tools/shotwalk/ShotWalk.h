#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class Navigator;
class QQuickItem;
class QQuickWindow;

// Walks the app's screens as a user would, from a walk file, and saves a picture of the
// window at each "shot": the screenshots of the README and docs/screenshots are made by
// it (scripts/screenshots.sh runs revezezazid_shots, the app's main() with the walk in, and
// sets REVEZ_SHOT_WALK). The shipping app has no walk.
//
// One step per line ("#" starts a comment; ${NAME} is the environment's NAME):
//   wait SCREEN           until SCREEN is on top and its request is answered
//   state NAME            until the top screen is in state NAME
//   until PATH VALUE      until the top screen's property PATH reads VALUE: a.b is b of
//                         the logic's object a (a panel's logic), or of the shown control
//                         named a when the logic has no property a
//   tap NAME              taps the shown control with that objectName or accessible name,
//                         scrolled into view first
//   hold NAME             presses and holds it
//   type NAME TEXT        focuses the field and types TEXT
//   key KEY               presses a key (Return, Tab, Back, Escape)
//   set PROPERTY VALUE    sets a property of the top screen's logic (state, alert_detail)
//   scroll NAME END|TOP   scrolls a Flickable to its end or top
//   row LIST INDEX        scrolls a list until its row INDEX shows (made once in view)
//   back                  the hardware back key
//   sleep MS
//   shot NAME             saves NAME.png once the screen has settled
//   visit ROW SCREEN NAME taps the list row ROW, waits for SCREEN, shoots NAME, goes back
class ShotWalk : public QObject
{
    Q_OBJECT

public:
    ShotWalk(QQuickWindow *window, Navigator *navigator, const QString &walkFile,
             const QString &outDir, QObject *parent = nullptr);

    // Starts the walk if the environment asks for one; the app quits when it ends.
    static void startFromEnvironment(QQuickWindow *window, Navigator *navigator);

private:
    void tick();
    // True when the step is done; false to be asked again on the next tick.
    bool run(const QStringList &step);
    bool settled(int ms) const;
    QQuickItem *find(const QString &name) const;
    QString read(const QString &path) const;
    void bringIntoView(QQuickItem *item);
    void tap(QQuickItem *item, int holdMs = 0);
    void key(int key, const QString &text = QString());
    void fail(const QString &why);

    QPointer<QQuickWindow> m_window;
    QPointer<Navigator> m_navigator;
    QString m_outDir;
    QList<QStringList> m_steps;
    int m_next = 0;
    int m_failures = 0;
    int m_phase = 0;
    QElapsedTimer m_stepClock;
    QElapsedTimer m_sinceTop;
    QTimer m_timer;
};
