#ifndef CONTROLS_NEARESTSCALE_H
#define CONTROLS_NEARESTSCALE_H

#include <QImage>
#include <QSize>

// The picture stretched to size, each pixel taken from the nearest source pixel: the same
// pixels as QImage::scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation), which sets up
// a painter and clears its whole target first. Opaque and premultiplied 32-bit pictures are
// sampled here; any other format goes to Qt.
QImage scaledNearest(const QImage &picture, const QSize &size);

#endif // CONTROLS_NEARESTSCALE_H
