#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// Layout units: every size on the screens is a unit of a 240-dpi screen, scaled to the
// device's real density. `scale` is the number of logical pixels in one unit.
class Units : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal scale READ scale NOTIFY scaleChanged)
    Q_PROPERTY(qreal dpi READ dpi NOTIFY scaleChanged)

public:
    static Units *instance();
    static Units *create(QQmlEngine *, QJSEngine *);

    qreal scale() const { return m_scale; }
    qreal dpi() const { return m_dpi; }
    // dpi: the device's density class; devicePixelRatio: device pixels per logical pixel.
    void setDensity(qreal dpi, qreal devicePixelRatio);

    Q_INVOKABLE qreal px(qreal units) const { return units * m_scale; }
    Q_INVOKABLE qreal units(qreal logicalPixels) const { return logicalPixels / m_scale; }
    // A list row's height in units for the size mode: 100 in "big", 80 otherwise.
    Q_INVOKABLE int rowUnits(const QString &sizeMode) const
    {
        return sizeMode == QLatin1String("big") ? 100 : 80;
    }
    // The icon of such a row: 60 by 60 outside "big".
    Q_INVOKABLE int iconUnits(const QString &sizeMode) const
    {
        return sizeMode == QLatin1String("big") ? 80 : 60;
    }

    static constexpr qreal kLayoutDpi = 240.0;

signals:
    void scaleChanged();

private:
    Units() = default;
    qreal m_scale = 1.0;
    qreal m_dpi = kLayoutDpi;
};
