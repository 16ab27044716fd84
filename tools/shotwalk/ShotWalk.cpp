/*
 * Walks a running app through steps read from a text file, as a user would, and saves pictures of
 * its window. startFromEnvironment creates the walker if the environment names a walk file, and
 * the constructor reads the steps and starts a timer. On each tick the current step is tried with
 * run, which returns false until the step can be finished; a step that takes too long counts as
 * failed and the walk moves on. After the last step the app exits with a code that tells whether
 * any step failed.
 */
#include "ShotWalk.h"

#include "Navigator.h"
#include "Screen.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

namespace {

// Milliseconds between two tries of the current step.
constexpr int kTick = 40;
// Milliseconds a step may take before it is given up. A visit restarts the clock at each phase, so
// there the limit holds for each phase.
constexpr int kStepLimit = 20000;

// Goes level by level, root first, so a parent stands before its children and deeper items come
// later. find relies on this order when it searches from the back.
QList<QQuickItem *> allItems(QQuickItem *root)
{
    QList<QQuickItem *> found;
    QList<QQuickItem *> queue {root};
    while (!queue.isEmpty()) {
        QQuickItem *item = queue.takeFirst();
        found.append(item);
        queue.append(item->childItems());
    }
    return found;
}

// Shown, enabled and with some size: what a finger could reach.
bool reachable(QQuickItem *item)
{
    // Visibility and enabling already include the parents' state, while opacity is the item's own.
    // The position is not looked at: an item scrolled out of sight still counts, and tap scrolls
    // to it.
    return item->isVisible() && item->isEnabled() && item->width() > 0 && item->height() > 0 &&
        item->opacity() > 0;
}

QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace

ShotWalk::ShotWalk(QQuickWindow *window, Navigator *navigator, const QString &walkFile,
                   const QString &outDir, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_navigator(navigator)
    , m_outDir(outDir)
{
    // An unreadable file counts as a failure and leaves no steps, so the first tick ends the walk
    // with exit code 3.
    QFile file(walkFile);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        while (!in.atEnd()) {
            QString line = in.readLine().trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            // ${NAME} takes the environment's value (the server's address, the password).
            static const QRegularExpression variable(QStringLiteral("\\$\\{([A-Z_]+)\\}"));
            // The line is searched afresh after every replacement, because the positions of the
            // old match no longer fit. A variable that is not set becomes an empty text.
            for (QRegularExpressionMatch m = variable.match(line); m.hasMatch();
                 m = variable.match(line))
                line.replace(m.capturedStart(), m.capturedLength(),
                             qEnvironmentVariable(m.captured(1).toUtf8().constData()));
            // The split comes after the replacement, so a value with spaces falls into several
            // words unless the walk file puts double quotes around it.
            m_steps.append(QProcess::splitCommand(line));
        }
    } else {
        fail(QStringLiteral("cannot read the walk file ") + walkFile);
    }
    // Saving an image does not create its folder, so the folder is made before the first shot.
    QDir().mkpath(m_outDir);
    // find looks items up by accessible name as well, and this turns accessibility on with no
    // screen reader running.
    QAccessible::setActive(true);
    // Both clocks have to run before the first tick, since settled reads them.
    connect(navigator, &Navigator::topChanged, this, [this] { m_sinceTop.restart(); });
    m_sinceTop.start();
    m_stepClock.start();
    m_timer.setInterval(kTick);
    connect(&m_timer, &QTimer::timeout, this, &ShotWalk::tick);
    m_timer.start();
}

void ShotWalk::startFromEnvironment(QQuickWindow *window, Navigator *navigator)
{
    const QString walk = qEnvironmentVariable("REVEZ_SHOT_WALK");
    if (walk.isEmpty() || !window || !navigator)
        return;
    const QString out = qEnvironmentVariable("REVEZ_SHOT_DIR", QStringLiteral("screenshots"));
    // The window is the parent, so the walker is deleted with it and needs no other owner.
    new ShotWalk(window, navigator, walk, out, window);
}

// Only counts and prints; the caller decides whether the step is over. The number printed is that
// of the step, from 1, and not the line in the walk file, where blank lines and remarks are
// skipped.
void ShotWalk::fail(const QString &why)
{
    ++m_failures;
    fprintf(stderr, "walk: step %d: %s\n", m_next + 1, qPrintable(why));
}

// Needs ms of quiet both since the top screen last changed and since the step or phase began. With
// 500, a screen change 400 ms into a step delays it to 900 ms.
bool ShotWalk::settled(int ms) const
{
    return m_sinceTop.elapsed() >= ms && m_stepClock.elapsed() >= ms;
}

void ShotWalk::tick()
{
    if (!m_window || !m_navigator) {
        m_timer.stop();
        return;
    }
    if (m_next >= m_steps.size()) {
        m_timer.stop();
        fprintf(stderr, "walk: done, %d failed steps\n", m_failures);
        QCoreApplication::exit(m_failures == 0 ? 0 : 3);
        return;
    }
    const QStringList &step = m_steps.at(m_next);
    bool done = false;
    // Checked before the step is tried again. A stuck step costs about 20 seconds and one failure,
    // and the walk continues with the next.
    if (m_stepClock.elapsed() > kStepLimit) {
        fail(QStringLiteral("timed out: ") + step.join(QLatin1Char(' ')));
        done = true;
    } else {
        done = run(step);
    }
    if (done) {
        // The phase must return to 0, or the next visit would begin in the middle.
        ++m_next;
        m_phase = 0;
        m_stepClock.restart();
    }
}

// An object name wins over an accessible name wherever the two items stand. So the first
// accessible match is only remembered while the search goes on. Null means nothing fits now, and
// the steps then try again on a later tick.
QQuickItem *ShotWalk::find(const QString &name) const
{
    QQuickItem *byAccessibleName = nullptr;
    const QList<QQuickItem *> items = allItems(m_window->contentItem());
    // The last match is the one drawn on top (an overlay over the page).
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        QQuickItem *item = *it;
        if (!reachable(item))
            continue;
        if (item->objectName() == name)
            return item;
        if (!byAccessibleName && accessibleName(item) == name)
            byAccessibleName = item;
    }
    return byAccessibleName;
}

// Follows a dotted path from the top screen and returns the last property as text, a bool as
// "true" or "false". A broken path or an unknown property gives an empty text.
QString ShotWalk::read(const QString &path) const
{
    QStringList names = path.split(QLatin1Char('.'));
    QObject *object = m_navigator->top();
    // A name the logic does not have is a shown control's (productPicture.shown).
    if (object && names.size() > 1 &&
        object->metaObject()->indexOfProperty(names.first().toUtf8().constData()) < 0)
        object = find(names.takeFirst());
    while (object && names.size() > 1)
        object = object->property(names.takeFirst().toUtf8().constData()).value<QObject *>();
    return object ? object->property(names.first().toUtf8().constData()).toString() : QString();
}

// As a finger would, scrolls each list or form that holds the item until it shows.
void ShotWalk::bringIntoView(QQuickItem *item)
{
    // Goes from the innermost list outwards and measures the item again for each, since scrolling
    // an inner list moves it within the outer ones. Lists and grids are found too, as they inherit
    // from the flickable.
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        const QRectF at = item->mapRectToItem(p, QRectF(0, 0, item->width(), item->height()));
        qreal shift = 0;
        if (at.bottom() > p->height())
            shift = at.bottom() - p->height();
        // The top edge has priority. In a view 600 high, an item from 650 to 700 is shifted by
        // 100, but one from 50 to 750 would get 150 and lose its top, so it is shifted by 50 only.
        if (at.top() - shift < 0)
            shift = at.top();
        if (shift != 0)
            p->setProperty("contentY", p->property("contentY").toReal() + shift);
    }
}

void ShotWalk::tap(QQuickItem *item, int holdMs)
{
    bringIntoView(item);
    // Taken after the scrolling, which may have moved the item.
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QPointF global = m_window->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(m_window, &press);
    // Events are processed while the button is down, so that the app's timers for a long press can
    // fire before the release.
    if (holdMs > 0) {
        QElapsedTimer held;
        held.start();
        while (held.elapsed() < holdMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(m_window, &release);
}

// The window passes the keys to the item with the focus, so the right control must have it first.
void ShotWalk::key(int k, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(m_window, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(m_window, &release);
}

// True means the step is over, done or reported as failed; false asks for another try at the next
// tick. Missing words read as empty texts.
bool ShotWalk::run(const QStringList &step)
{
    const QString verb = step.value(0);
    const QString arg = step.value(1);
    Screen *top = m_navigator->top();
    const bool idle = top && top->state() != QLatin1String("loading");

    if (verb == QLatin1String("wait"))
        return m_navigator->topName() == arg && idle && settled(500);
    if (verb == QLatin1String("state"))
        return top && top->state() == arg && settled(300);
    if (verb == QLatin1String("until"))
        return top && read(arg) == step.value(2) && settled(300);
    // A sleep longer than kStepLimit ends as a timed out step.
    if (verb == QLatin1String("sleep"))
        return m_stepClock.elapsed() >= arg.toInt();
    if (verb == QLatin1String("back")) {
        m_navigator->backKey();
        return true;
    }
    if (verb == QLatin1String("set")) {
        // The value is written as text, and Qt converts it to the property's type.
        if (top)
            top->setProperty(arg.toUtf8().constData(), step.value(2));
        return true;
    }
    if (verb == QLatin1String("key")) {
        static const QHash<QString, int> keys {{QStringLiteral("Return"), Qt::Key_Return},
                                               {QStringLiteral("Tab"), Qt::Key_Tab},
                                               {QStringLiteral("Back"), Qt::Key_Back},
                                               {QStringLiteral("Escape"), Qt::Key_Escape}};
        key(keys.value(arg, Qt::Key_unknown));
        return true;
    }
    if (verb == QLatin1String("shot")) {
        // Animations and fades end, the last reply is drawn.
        if (!settled(900))
            return false;
        // A picture that cannot be saved is a failure but still ends the step, so it is not tried
        // again.
        const QImage picture = m_window->grabWindow();
        const QString path = QDir(m_outDir).filePath(arg + QStringLiteral(".png"));
        if (picture.isNull() || !picture.save(path))
            fail(QStringLiteral("cannot save ") + path);
        else
            fprintf(stderr, "walk: %s\n", qPrintable(path));
        return true;
    }
    if (verb == QLatin1String("visit")) {
        // tap ROW, wait SCREEN, shot NAME, back, wait for the screen before.
        switch (m_phase) {
        case 0:
            if (!settled(400))
                return false;
            // Kept as a property of this object because run returns between the phases, and the
            // last phase needs the name to know where back should lead.
            setProperty("walkFrom", m_navigator->topName());
            if (QQuickItem *row = find(arg)) {
                tap(row);
                m_phase = 1;
                // Gives the next phase its own time limit and makes its settling time count from
                // the tap.
                m_stepClock.restart();
            }
            return false;
        case 1:
            // Uses the plain wait step for this phase. Wait and shot leave m_phase alone, so
            // calling run from within a visit does not disturb it.
            if (run({QStringLiteral("wait"), step.value(2)})) {
                m_phase = 2;
                m_stepClock.restart();
            }
            return false;
        case 2:
            if (run({QStringLiteral("shot"), step.value(3)})) {
                m_navigator->backKey();
                m_phase = 3;
                m_stepClock.restart();
            }
            return false;
        default:
            return run({QStringLiteral("wait"), property("walkFrom").toString()});
        }
    }

    // The remaining steps act on a control, once it shows.
    if (!settled(250))
        return false;
    QQuickItem *item = find(arg);
    if (!item)
        return false;
    if (verb == QLatin1String("tap")) {
        tap(item);
        return true;
    }
    if (verb == QLatin1String("hold")) {
        // One second is longer than Qt's usual press-and-hold interval of 800 ms.
        tap(item, 1000);
        return true;
    }
    if (verb == QLatin1String("type")) {
        // key sends to the window, so without the focus the text would go to another control.
        item->forceActiveFocus();
        for (const QChar c : step.value(2))
            // Qt's key codes of the printable ASCII characters are their upper-case codes.
            key(c.unicode() < 128 ? c.toUpper().unicode() : Qt::Key_unknown, QString(c));
        return true;
    }
    if (verb == QLatin1String("scroll")) {
        // The end is the content's height less the visible height: 1500 in a view of 600 gives
        // 900. Content that fits gives 0. Any third word but TOP, or none, scrolls to the end.
        const qreal end = qMax<qreal>(0, item->property("contentHeight").toReal() - item->height());
        item->setProperty("contentY", step.value(2) == QLatin1String("TOP") ? 0 : end);
        return true;
    }
    if (verb == QLatin1String("row")) {
        // ListView.Contain: the least scrolling that shows the whole row.
        constexpr int contain = 1;
        // Called by name, so it works on any item that has this method; the call returns false for
        // one that has not, and the step is then reported as failed.
        if (!QMetaObject::invokeMethod(item, "positionViewAtIndex",
                                       Q_ARG(int, step.value(2).toInt()), Q_ARG(int, contain)))
            fail(arg + QStringLiteral(" is not a list"));
        return true;
    }
    fail(QStringLiteral("unknown step ") + verb);
    return true;
}
