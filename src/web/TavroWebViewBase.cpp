#include "TavroWebViewBase.h"

#include "NetworkLog.h"
#include "Units.h"
#include "WebPageArea.h"

#include <QMetaMethod>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

TavroWebViewBase::TavroWebViewBase(QQuickItem *parent)
    : QQuickItem(parent)
    , m_loadTimer(new QTimer(this))
{
    m_loadTimer->setSingleShot(true);
    m_loadTimer->setTimerType(Qt::PreciseTimer);
    m_loadTimer->setInterval(m_loadLimit);
    connect(m_loadTimer, &QTimer::timeout, this, &TavroWebViewBase::failHere);
}

// The native view is a child object: it goes with the component.
TavroWebViewBase::~TavroWebViewBase() = default;

void TavroWebViewBase::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
}

void TavroWebViewBase::setActionBarHeight(qreal height)
{
    if (qFuzzyCompare(m_actionBarHeight, height))
        return;
    m_actionBarHeight = height;
    emit actionBarHeightChanged();
}

void TavroWebViewBase::setLoadLimit(int ms)
{
    if (m_loadLimit == ms)
        return;
    m_loadLimit = ms;
    m_loadTimer->setInterval(ms);
    emit loadLimitChanged();
}

bool TavroWebViewBase::allowedScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        url == QUrl(QStringLiteral("about:blank"));
}

QString TavroWebViewBase::pageName(const QString &title, const QUrl &url, const QString &fallback)
{
    const QString name = title.trimmed();
    if (name.isEmpty())
        return fallback;
    // A page without a title is named by the engine after its address, shown with or
    // without its scheme; whatever holds the query, or reads as an address, is no name.
    const QString query = url.query(QUrl::FullyEncoded);
    QString where = url.adjusted(QUrl::RemoveScheme | QUrl::RemoveUserInfo | QUrl::RemoveQuery |
                                 QUrl::RemoveFragment)
                        .toString();
    if (where.startsWith(QLatin1String("//")))
        where.remove(0, 2);
    if ((!query.isEmpty() &&
         (name.contains(query) || name.contains(url.query(QUrl::FullyDecoded)))) ||
        name.contains(QLatin1String("app_secret"), Qt::CaseInsensitive) ||
        (!where.isEmpty() && name.contains(where)) || name.contains(QLatin1String("://")))
        return fallback;
    return name;
}

void TavroWebViewBase::setNativeView(QQmlComponent *component)
{
    if (m_nativeView == component)
        return;
    m_nativeView = component;
    emit nativeViewChanged();
}

void TavroWebViewBase::componentComplete()
{
    QQuickItem::componentComplete();
    // Made after the first frame, hidden and empty, so the screen shows at once and the
    // engine is up by the time the holder starts it.
    if (window())
        prepareAfterFirstFrame();
    else
        connect(this, &QQuickItem::windowChanged, this, &TavroWebViewBase::prepareAfterFirstFrame,
                Qt::SingleShotConnection);
}

void TavroWebViewBase::prepareAfterFirstFrame()
{
    QQuickWindow *shownIn = window();
    if (!shownIn || m_view || m_ended)
        return;
    // The frame may be swapped on the render thread: the view is made on this one.
    connect(
        shownIn, &QQuickWindow::frameSwapped, this,
        [this] {
            QTimer::singleShot(kPrepareDelayMs, Qt::PreciseTimer, this, [this] { createView(); });
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    shownIn->update();
}

void TavroWebViewBase::createView()
{
    if (m_ended || m_view || !m_nativeView)
        return;
    QQmlContext *context = m_nativeView->creationContext();
    if (!context)
        context = qmlContext(this);
    QObject *made = m_nativeView->beginCreate(context);
    auto *item = qobject_cast<QQuickItem *>(made);
    if (!item) {
        delete made;
        return;
    }
    // Owned by the component as well as drawn in it: it never outlives it.
    item->setParent(this);
    item->setParentItem(this);
    item->setVisible(false);
    m_nativeView->completeCreate();
    m_view = item;
    // The desktop engine's page comes as an inner item a moment after the view.
    connect(item, &QQuickItem::childrenChanged, this, [this, item] {
        zoomPage(item);
        watchPage(item);
    });
    zoomPage(item);
    watchPage(item);
    emit viewChanged();
}

qreal TavroWebViewBase::pageZoom()
{
    // A page's pixel is 1/160 inch on a phone; the layout unit is 1/240 inch.
    const qreal zoom = Units::instance()->px(Units::kLayoutDpi / 160.0);
    return qBound<qreal>(1.0, zoom, 5.0);
}

void TavroWebViewBase::zoomPage(QQuickItem *view)
{
    // A phone's own web view draws pages at the screen's density by itself; the desktop
    // engine draws a page's pixel as a screen pixel, which on a dense screen (or one
    // standing in for a phone) makes the report too small to read.
    const qreal zoom = pageZoom();
    for (QQuickItem *inner : view->childItems()) {
        const int index = inner->metaObject()->indexOfProperty("zoomFactor");
        if (index >= 0 && !qFuzzyCompare(inner->property("zoomFactor").toReal(), zoom))
            inner->setProperty("zoomFactor", zoom);
    }
}

namespace {

int methodNamed(const QMetaObject *meta, const char *name, QMetaMethod::MethodType type)
{
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == type && method.name() == name)
            return i;
    }
    return -1;
}

} // namespace

void TavroWebViewBase::watchPage(QQuickItem *view)
{
    for (QQuickItem *inner : view->childItems()) {
        const QMetaObject *meta = inner->metaObject();
        const int ended = methodNamed(meta, "renderProcessTerminated", QMetaMethod::Signal);
        if (ended < 0 || inner == m_watched)
            continue;
        m_watched = inner;
        const QMetaObject *own = metaObject();
        // By index: the engine's types are not linked here, and each slot takes what it
        // needs of the signal's arguments (the request as the QObject it is).
        QMetaObject::connect(inner, ended, this, own->indexOfMethod("rendererEnded()"));
        const int asked = methodNamed(meta, "navigationRequested", QMetaMethod::Signal);
        if (asked >= 0)
            QMetaObject::connect(inner, asked, this,
                                 own->indexOfMethod("navigationAsked(QObject*)"));
        // Connected, the engine no longer writes the page's console to the log.
        const int console = methodNamed(meta, "javaScriptConsoleMessage", QMetaMethod::Signal);
        if (console >= 0)
            QMetaObject::connect(inner, console, this, own->indexOfMethod("consoleMessage()"));
    }
}

void TavroWebViewBase::rendererEnded()
{
    if (m_watched && sender() == m_watched)
        failHere();
}

void TavroWebViewBase::navigationAsked(QObject *request)
{
    if (!request || !m_watched || sender() != m_watched)
        return;
    const QUrl target = request->property("url").toUrl();
    if (!request->property("isMainFrame").toBool() || allowedScheme(target))
        return;
    QMetaObject::invokeMethod(request, "reject");
    failHere();
}

void TavroWebViewBase::failHere()
{
    m_loadTimer->stop();
    if (m_ended || !m_view)
        return;
    // The view is done with: its renderer may be stuck or gone, and its late notices must
    // not count.
    const bool wasShown = m_view->isVisible();
    disposeView();
    createView();
    if (m_view)
        m_view->setVisible(wasShown);
    qCInfo(lcNetwork).noquote() << "page fail" << NetworkLog::pathOf(QUrl(m_url));
    emit fail();
}

void TavroWebViewBase::disposeView()
{
    if (!m_view)
        return;
    QQuickItem *old = m_view;
    m_view = nullptr;
    m_watched = nullptr;
    m_loadTimer->stop();
    // Its late notices must not reach the holder, and it leaves the screen at once.
    old->disconnect(this);
    old->setVisible(false);
    old->deleteLater();
    emit viewChanged();
}

void TavroWebViewBase::placeView()
{
    const Units *units = Units::instance();
    const qreal scale = units->scale();
    const QRectF area =
        WebPageArea::compute(units->dpi(), m_actionBarHeight, width() / scale, height() / scale);
    if (area != m_pageArea) {
        m_pageArea = area;
        emit pageAreaChanged();
    }
    // Device pixels of the screen back to logical pixels of this item.
    const qreal devicePerLogical = units->dpi() / Units::kLayoutDpi / scale;
    const QPointF topLeft = mapFromScene(area.topLeft() / devicePerLogical);
    m_view->setPosition(topLeft);
    m_view->setSize(QSizeF(qMax<qreal>(0, area.width() / devicePerLogical),
                           qMax<qreal>(0, area.height() / devicePerLogical)));
}

void TavroWebViewBase::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

void TavroWebViewBase::start()
{
    if (m_ended)
        return;
    createView();
    if (!m_view)
        return;
    if (!m_started) {
        m_started = true;
        emit startedChanged();
    }
    placeView();
    m_view->setVisible(true);
    setShown(true);
    const QUrl target(m_url);
    if (target.isEmpty())
        return;
    // Setting the address it already holds would not load it again.
    qCInfo(lcNetwork).noquote() << "page" << NetworkLog::pathOf(target);
    m_view->setProperty("url", target);
    m_loadTimer->start();
}

void TavroWebViewBase::hide()
{
    if (!m_view)
        return;
    m_loadTimer->stop();
    m_view->setVisible(false);
    setShown(false);
}

void TavroWebViewBase::End()
{
    if (m_ended)
        return;
    m_ended = true;
    disposeView();
    setShown(false);
    emit endedChanged();
}

void TavroWebViewBase::pageLoaded(QObject *view)
{
    if (!m_ended && view && view == m_view) {
        m_loadTimer->stop();
        qCInfo(lcNetwork).noquote() << "page done" << NetworkLog::pathOf(QUrl(m_url));
        emit done();
    }
}

void TavroWebViewBase::pageStarted(QObject *view)
{
    if (!m_ended && view && view == m_view && m_shown)
        m_loadTimer->start();
}

void TavroWebViewBase::pageFailed(QObject *view)
{
    if (!m_ended && view && view == m_view) {
        m_loadTimer->stop();
        qCInfo(lcNetwork).noquote() << "page fail" << NetworkLog::pathOf(QUrl(m_url));
        emit fail();
    }
}

void TavroWebViewBase::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (!m_started || m_ended || newGeometry.size() == oldGeometry.size() || m_rebuildPending)
        return;
    // Width and height come one at a time; the new view is made once both are in.
    m_rebuildPending = true;
    QTimer::singleShot(0, this, &TavroWebViewBase::rebuild);
}

void TavroWebViewBase::rebuild()
{
    m_rebuildPending = false;
    if (m_ended)
        return;
    disposeView();
    createView();
    start();
}
