#include "TavroWebViewBase.h"

#include "NetworkLog.h"
#include "Units.h"
#include "WebPageArea.h"

#include <QQmlContext>
#include <QTimer>
#include <QUrl>

TavroWebViewBase::TavroWebViewBase(QQuickItem *parent)
    : QQuickItem(parent)
{ }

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
    // Made now, hidden and empty, so the engine is up by the time the holder starts it.
    createView();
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
    connect(item, &QQuickItem::childrenChanged, this, [this, item] { zoomPage(item); });
    zoomPage(item);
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

void TavroWebViewBase::disposeView()
{
    if (!m_view)
        return;
    QQuickItem *old = m_view;
    m_view = nullptr;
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
    if (m_ended || !m_view)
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
}

void TavroWebViewBase::hide()
{
    if (!m_view)
        return;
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
        qCInfo(lcNetwork).noquote() << "page done" << NetworkLog::pathOf(QUrl(m_url));
        emit done();
    }
}

void TavroWebViewBase::pageFailed(QObject *view)
{
    if (!m_ended && view && view == m_view) {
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
