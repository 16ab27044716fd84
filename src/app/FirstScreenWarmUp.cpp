#include "FirstScreenWarmUp.h"

#include "Navigator.h"
#include "Screen.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>

#include <memory>

namespace {

const QUrl kStack(QStringLiteral("qrc:/qt/qml/Revez/App/Views/ScreenStack.qml"));
// ScreenStack.Operation
constexpr int kImmediate = 0;
constexpr int kReplace = 3;
// A few frames of the cross-fade draw all its ways of drawing; a short one ends the
// warm-up well before the splash does, even on a busy machine.
constexpr int kChangeMs = 50;
// The size the covered page's picture is drawn at in the warm-up: neither side a power of
// two, as a window's are not (the software rasteriser keys its shaders on that).
const QSize kPictureSize(54, 96);

// Takes every tap meant for the faces on it. Switching them off instead would change how
// their controls are drawn, and so what the warm-up compiles.
class Stage : public QQuickItem
{
public:
    Stage() { setFiltersChildMouseEvents(true); }

protected:
    bool childMouseEventFilter(QQuickItem *, QEvent *) override { return true; }
};

QQuickItem *make(QQmlEngine *engine, const QUrl &url, QQuickItem *parent)
{
    QQmlComponent component(engine, url);
    auto *item = component.isReady() ? qobject_cast<QQuickItem *>(component.create()) : nullptr;
    if (item && parent) {
        item->setParent(parent); // goes with it
        item->setParentItem(parent);
        item->setSize(parent->size());
    }
    return item;
}

} // namespace

FirstScreenWarmUp *FirstScreenWarmUp::start(QQuickWindow *window, Navigator *navigator,
                                            const QString &from, const QString &to,
                                            const QUrl &samples)
{
    QQmlEngine *engine = window ? qmlEngine(window) : nullptr;
    if (!engine || !navigator)
        return nullptr;
    // Beneath the window's own stack, which covers the whole window.
    auto *stage = new Stage;
    stage->setZ(-1);
    stage->setSize(window->size());
    auto *stack = make(engine, kStack, stage);
    if (!stack) {
        delete stage;
        return nullptr;
    }
    stack->setProperty("duration", kChangeMs);
    auto *warmUp = new FirstScreenWarmUp(window, navigator, stack);
    // The change starts at once: the first face's own ways of drawing whole are the real
    // one's, drawn already.
    warmUp->m_to = to;
    warmUp->m_samples = samples;
    if (!warmUp->show(from, kImmediate, false) || !warmUp->show(to, kReplace, false)) {
        delete stage;
        return nullptr;
    }
    stage->setParentItem(window->contentItem());
    window->update();
    return warmUp;
}

FirstScreenWarmUp::FirstScreenWarmUp(QQuickWindow *window, Navigator *navigator, QQuickItem *stack)
    : QObject(stack)
    , m_window(window)
    , m_navigator(navigator)
    , m_stack(stack)
{
    connect(stack, SIGNAL(busyChanged()), this, SLOT(onBusyChanged()));
    // The real change has come (or the window draws no frames): the warm-up is of no
    // more use, and it would only take time from what is shown.
    connect(navigator, &Navigator::topChanged, this, &FirstScreenWarmUp::end);
    // Both signals come from the render thread. A frame counts when its synchronisation
    // began after awaitFrame().
    connect(
        window, &QQuickWindow::beforeSynchronizing, this, [this] { m_synced = true; },
        Qt::DirectConnection);
    connect(
        window, &QQuickWindow::afterRendering, this,
        [this] {
            if (m_synced.exchange(false))
                QMetaObject::invokeMethod(this, &FirstScreenWarmUp::frameDrawn,
                                          Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

QQuickItem *FirstScreenWarmUp::show(const QString &screen, int operation, bool alert)
{
    std::unique_ptr<Screen> logic(m_navigator->makeDetached(screen));
    QQmlComponent face(qmlEngine(m_window), m_navigator->faceOf(screen));
    if (!logic || !face.isReady())
        return nullptr;
    // With the alert up, the overlay and its message are drawn as well as the content
    // under it.
    if (alert) {
        logic->setAlert_detail(StateHolder::faultText());
        logic->setState(StateName::alert);
    }
    logic->retire(); // it never sends, changes state or moves the stack
    const QVariantMap properties {{QStringLiteral("logic"), QVariant::fromValue(logic.get())}};
    QVariant shown;
    QMetaObject::invokeMethod(m_stack, "show", Q_RETURN_ARG(QVariant, shown),
                              Q_ARG(QVariant, QVariant::fromValue(&face)),
                              Q_ARG(QVariant, properties), Q_ARG(QVariant, operation));
    auto *item = shown.value<QQuickItem *>();
    if (!item)
        return nullptr;
    // The logic outlives its face's last binding.
    connect(item, &QObject::destroyed, logic.release(), &QObject::deleteLater);
    // Inside the covered page, so that they are drawn on the window and, under the alert,
    // into the page's picture.
    if (screen == m_to && !m_samples.isEmpty()) {
        auto *page = item->findChild<QQuickItem *>(QStringLiteral("coveredPage"));
        make(qmlEngine(m_window), m_samples, page ? page : item);
    }
    // The covered page's picture is only wanted for its shaders: drawn small, it does not
    // hold a window's worth of memory (the picture and its depth buffer, some 16 MiB at
    // 1080x1920) that the real screen may never need.
    const auto pictures = item->findChildren<QQuickItem *>(QStringLiteral("pageSnapshot"));
    for (QQuickItem *picture : pictures)
        picture->setProperty("textureSize", kPictureSize);
    return item;
}

void FirstScreenWarmUp::awaitFrame()
{
    // A synchronisation under way began before the change just made: it does not count.
    m_synced = false;
    m_window->update();
}

void FirstScreenWarmUp::frameDrawn()
{
    // While changing, the stack's own animation asks for its frames.
    if (m_step == Step::Resting)
        cover();
    else if (m_step == Step::Covered)
        end();
}

void FirstScreenWarmUp::cover()
{
    // The same face again, at once, with the alert up: now its page is drawn into the
    // picture that stands for it under an overlay, and the overlay over it.
    m_step = Step::Covered;
    if (!show(m_to, kImmediate, true)) {
        end();
        return;
    }
    awaitFrame();
}

void FirstScreenWarmUp::end()
{
    if (m_step == Step::Done)
        return;
    m_step = Step::Done;
    emit finished();
    // Out of sight at once: a face that fades in from now on must not show it through.
    QQuickItem *stage = m_stack->parentItem();
    stage->setVisible(false);
    stage->deleteLater(); // with the stack, its faces and this
}

void FirstScreenWarmUp::onBusyChanged()
{
    if (m_step != Step::Changing || m_stack->property("busy").toBool())
        return;
    m_step = Step::Resting;
    awaitFrame();
}
