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
// The image turned clockwise by `degrees` about its centre, at the same pixel size (corners
// that leave the frame are cut, uncovered ones are transparent).
QImage RotatedByDegrees(const QImage& image, double degrees);
// The size DownscaleToMaxSide gives an image of `size`.
QSize DownscaledSize(const QSize& size, int maxSide);
// Reads a picture file, turned upright by its orientation tag. With `atLeast` > 0 a larger
// picture is decoded at a reduced size where the decoder can do that cheaply (JPEG: 1/2, 1/4,
// 1/8), never below `atLeast` and so that DownscaleToMaxSide(..., atLeast) gives the same size
// as from the full picture. A failure leaves a null image and the reader's reason in `error`.
QImage ReadImageFile(const QString& path, int atLeast = 0, QString* error = nullptr);

}  // namespace platform
