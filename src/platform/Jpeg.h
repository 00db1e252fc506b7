// JPEG pictures decoded with libjpeg, called directly.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zc {

// Decodes a whole JPEG file held in memory (greyscale or colour) into an RGB image; a null image
// when the data is not a JPEG libjpeg can read. Never throws and never aborts on bad data.
QImage DecodeJpeg(const QByteArray& data);

// Reads the file (a resource path such as ":/logo.jpg" too) and decodes it; null on failure.
QImage LoadJpeg(const QString& path);

}  // namespace zc
