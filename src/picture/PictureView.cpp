#include "PictureView.h"

#include "PictureDecoder.h"

#include <QQuickWindow>
#include <QSGImageNode>

#include <cmath>

PictureView::PictureView(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(&m_watcher, &QFutureWatcher<QImage>::finished, this, &PictureView::decoded);
}

PictureView::~PictureView()
{
    // A decode that has not begun is skipped; one under way ends on its thread and its
    // result goes nowhere, as the watcher goes with this item.
    m_watcher.disconnect(this);
    m_watcher.cancel();
}

void PictureView::setBytes(const QByteArray &bytes)
{
    if (bytes == m_bytes)
        return;
    m_bytes = bytes;
    ++m_generation;
    m_image = QImage();
    m_imageChanged = true;
    m_decodedBox = QSize();
    setStatus(m_bytes.isEmpty() ? Null : Decoding);
    emit bytesChanged();
    emit paintedSizeChanged();
    update();
    // The decode starts now where the size is known, not at the next frame's polish: a
    // frame sooner on the screen.
    if (window() && !deviceBox().isEmpty())
        updatePolish();
    polish();
}

QSize PictureView::deviceBox() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
}

void PictureView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        emit paintedSizeChanged();
        polish();
    }
}

void PictureView::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        polish();
}

// Runs once before a frame however many changes came, so a resize that goes on for a
// while starts one decode at a time, not one per step.
void PictureView::updatePolish()
{
    if (m_bytes.isEmpty() || m_watcher.isRunning())
        return;
    const QSize box = deviceBox();
    if (box.isEmpty() || m_status == Refused)
        return;
    if (m_status == Ready && box == m_decodedBox)
        return;
    m_decodingBox = box;
    m_decodingGeneration = m_generation;
    m_watcher.setFuture(PictureDecoder::decodeLater(m_bytes, box));
}

void PictureView::decoded()
{
    const QFuture<QImage> future = m_watcher.future();
    if (future.isCanceled() || future.resultCount() == 0)
        return;
    if (m_decodingGeneration == m_generation) {
        const QImage image = future.result();
        if (image.isNull()) {
            setStatus(Refused);
        } else {
            m_image = image;
            m_imageChanged = true;
            m_decodedBox = m_decodingBox;
            setStatus(Ready);
            emit paintedSizeChanged();
            update();
        }
    }
    // The bytes or the size may have changed meanwhile.
    polish();
}

void PictureView::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

QRectF PictureView::paintedRect() const
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return {};
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                  fitted);
}

QSizeF PictureView::paintedSize() const
{
    return paintedRect().size();
}

QSGNode *PictureView::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    if (m_image.isNull()) {
        delete node;
        m_imageChanged = false;
        return nullptr;
    }
    // A new picture gets a new node, which owns its texture and takes it along when it
    // goes.
    if (m_imageChanged || !node) {
        delete node;
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setTexture(window()->createTextureFromImage(m_image));
        m_imageChanged = false;
    }
    node->setFiltering(QSGTexture::Linear);
    node->setRect(paintedRect());
    return node;
}
