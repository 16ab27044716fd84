#pragma once

#include <QRectF>

// Where the embedded page goes, in device pixels of the whole screen: below a bar of
// actionBarHeight layout units, over a component of widthUnits by heightUnits layout
// units, with a margin of 5 device pixels all round. dpi is the device's density class;
// the layout is authored for 240.
namespace WebPageArea {
QRectF compute(qreal dpi, qreal actionBarHeight, qreal widthUnits, qreal heightUnits);
} // namespace WebPageArea
