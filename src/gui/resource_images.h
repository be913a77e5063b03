#pragma once
#include <QIcon>
#include <QPixmap>
#include <string>

#include "ui/image_strip.h"

namespace gui {

// Pictures of the embedded resources by the names the dialog layer uses
// ("bitmaps/135", "icons/128"); a missing one is a null pixmap.
class ResourceImages {
public:
    static QPixmap pixmap(const std::string& name);
    // Picture `index` of a strip, its transparent colour cleared.
    static QPixmap stripPicture(const ui::ImageStrip& strip, int index);
    static QIcon applicationIcon();
};

}  // namespace gui
