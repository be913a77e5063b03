#pragma once
#include <cstdint>
#include <string>

namespace ui {

// A bitmap resource cut into equal pictures side by side (a list view's
// picture list, the status LED icons). Pixels of the transparent colour are
// not drawn.
struct ImageStrip {
    std::string resource;                    // BitmapName(id)
    int width = 16;                          // of one picture, in pixels
    int height = 16;
    std::uint32_t transparent = 0xFF00FF;    // 0xRRGGBB
    friend bool operator==(const ImageStrip&, const ImageStrip&) = default;
};

}  // namespace ui
