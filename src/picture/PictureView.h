#pragma once

#include <QByteArray>
#include <QFutureWatcher>
#include <QImage>
#include <QQuickItem>
#include <QSize>
#include <QtQml/qqmlregistration.h>

// Shows the picture in a reply's bytes, scaled to fit and centred, decoded on a worker
// thread at the size the item covers in device pixels, so that it stays sharp at any
// density and the interface never waits for it. It decodes again when that size
// changes. Bytes that are not a picture it shows leave it empty.
class PictureView : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QByteArray bytes READ bytes WRITE setBytes NOTIFY bytesChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // The size the picture is drawn at, in logical pixels; empty while there is none.
    Q_PROPERTY(QSizeF paintedSize READ paintedSize NOTIFY paintedSizeChanged)

public:
    enum Status { Null, Decoding, Ready, Refused };
    Q_ENUM(Status)

    explicit PictureView(QQuickItem *parent = nullptr);
    ~PictureView() override;

    QByteArray bytes() const { return m_bytes; }
    void setBytes(const QByteArray &bytes);
    Status status() const { return m_status; }
    QSizeF paintedSize() const;
    // What is shown, at its decoded size.
    QImage image() const { return m_image; }

signals:
    void bytesChanged();
    void statusChanged();
    void paintedSizeChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() override;

private:
    QSize deviceBox() const;
    void decoded();
    void setStatus(Status status);
    QRectF paintedRect() const;

    QByteArray m_bytes;
    QImage m_image;
    bool m_imageChanged = false;
    Status m_status = Null;
    // Counts changes of the bytes; a result for earlier bytes is thrown away.
    quint64 m_generation = 0;
    quint64 m_decodingGeneration = 0;
    // What the shown picture, and the one under way, were decoded for.
    QSize m_decodedBox;
    QSize m_decodingBox;
    QFutureWatcher<QImage> m_watcher;
};
