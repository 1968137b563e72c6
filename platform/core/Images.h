#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// JPEG at a quality between 0 and 1, as the phone's API takes it.
QByteArray EncodeJpeg(const QImage& image, double quality);
QImage DecodeImage(const QByteArray& bytes);
// Scales so that the longer side, in points, is at most maxSide (sizes round to the nearest
// pixel; the result has pixel ratio 1);
// maxSide 0, or an image already small enough, comes back unchanged.
QImage DownscaleToMaxSide(const QImage& image, int maxSide);

}  // namespace platform
