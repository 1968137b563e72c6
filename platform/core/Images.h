#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// JPEG at a quality between 0 and 1, as the phone's API takes it.
QByteArray EncodeJpeg(const QImage& image, double quality);
QImage DecodeImage(const QByteArray& bytes);
// Scales so that the longer side is at most maxSide (sizes round to the nearest pixel);
// maxSide 0, or an image already small enough, comes back unchanged.
QImage DownscaleToMaxSide(const QImage& image, int maxSide);
// The image turned clockwise by `degrees` about its centre, at the same pixel size (corners
// that leave the frame are cut, uncovered ones are transparent).
QImage RotatedByDegrees(const QImage& image, double degrees);

}  // namespace platform
