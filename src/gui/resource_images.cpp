/*
 * Turns named embedded resources into Qt pictures. load tries the name with .png, with .bmp and
 * bare, and decodes the first one Qt can read. pixmap caches the result per name. stripPicture
 * cuts one picture out of a horizontal strip and makes its transparent colour clear.
 * applicationIcon builds a multi-size icon from the main window's icon picture.
 */
#include "gui/resource_images.h"

#include <QBitmap>
#include <QHash>
#include <QImage>

#include "app/main_window.h"
#include "gui/text_conversion.h"
#include "platform/resources.h"

namespace gui {
namespace {
QImage load(const std::string& name) {
    for (const char* suffix : {".png", ".bmp", ""}) {
        if (auto data = platform::findResource(name + suffix)) {
            QImage image;
            // Data that is found but does not decode moves on to the next suffix.
            if (image.loadFromData(reinterpret_cast<const uchar*>(data->data()), static_cast<int>(data->size())))
                return image;
        }
    }
    return {};
}
}  // namespace

QPixmap ResourceImages::pixmap(const std::string& name) {
    // The cache lasts for the whole run and also keeps failures as null pixmaps, so a missing name
    // is searched only once.
    static QHash<QString, QPixmap> cache;
    const QString key = toQt(name);
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    QPixmap p = QPixmap::fromImage(load(name));
    cache.insert(key, p);
    return p;
}

QPixmap ResourceImages::stripPicture(const ui::ImageStrip& strip, int index) {
    static QHash<QString, QPixmap> cache;
    // The key holds the resource, the picture size, the transparent colour and the index, so each
    // combination is cut only once.
    const QString key = toQt(strip.resource) + QStringLiteral("/%1x%2/%3/%4")
                                                   .arg(strip.width)
                                                   .arg(strip.height)
                                                   .arg(strip.transparent)
                                                   .arg(index);
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    QPixmap result;
    QImage image = load(strip.resource);
    // Example: a width of 16 and index 2 need an image at least 48 pixels wide. Pictures past the
    // end, negative indexes and missing images all give a null pixmap.
    if (!image.isNull() && index >= 0 && (index + 1) * strip.width <= image.width()) {
        QImage piece = image.copy(index * strip.width, 0, strip.width, qMin(strip.height, image.height()))
                           .convertToFormat(QImage::Format_ARGB32);
        // Alpha is ignored on both sides: each pixel made opaque is compared with the colour made
        // opaque, and matching pixels become fully transparent zero.
        const QRgb key = 0xFF000000u | strip.transparent;
        for (int y = 0; y < piece.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(piece.scanLine(y));
            for (int x = 0; x < piece.width(); ++x)
                if ((line[x] | 0xFF000000u) == key) line[x] = 0;
        }
        result = QPixmap::fromImage(piece);
    }
    cache.insert(key, result);
    return result;
}

QIcon ResourceImages::applicationIcon() {
    QIcon icon;
    QPixmap big = pixmap(app::MainWindow::IconName());
    if (big.isNull()) return icon;
    // Scaled copies at five sizes plus the original, so Qt can pick a close size for each place
    // the icon appears.
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(big.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon.addPixmap(big);
    return icon;
}

}  // namespace gui
