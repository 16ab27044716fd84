#include "WebPageArea.h"

namespace WebPageArea {

QRectF compute(qreal dpi, qreal actionBarHeight, qreal widthUnits, qreal heightUnits)
{
    const qreal scale = dpi / 240.0;
    // The margins are device pixels and are not scaled.
    return QRectF(5, actionBarHeight * scale + 5, widthUnits * scale - 10,
                  heightUnits * scale - 10);
}

} // namespace WebPageArea
