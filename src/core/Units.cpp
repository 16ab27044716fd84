/*
 * Keeps one process-wide object that turns layout units into logical pixels, shared by C++ callers
 * and the QML engine.
 */
#include "Units.h"

Units *Units::instance()
{
    static Units *units = new Units;
    return units;
}

Units *Units::create(QQmlEngine *, QJSEngine *)
{
    Units *u = instance();
    // Without this the engine could delete the object that C++ callers still share.
    QJSEngine::setObjectOwnership(u, QJSEngine::CppOwnership);
    return u;
}

void Units::setDensity(qreal dpi, qreal devicePixelRatio)
{
    if (dpi <= 0)
        dpi = kLayoutDpi;
    if (devicePixelRatio <= 0)
        devicePixelRatio = 1;
    m_dpi = dpi;
    // 480 dpi at ratio 2 gives 480 / 240 / 2 = 1 logical pixel per unit.
    m_scale = dpi / kLayoutDpi / devicePixelRatio;
    emit scaleChanged();
}
