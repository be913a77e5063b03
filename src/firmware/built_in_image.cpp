/*
 * Keeps the firmware images built into the program in a fixed table and answers lookups on it by
 * resource id.
 */
#include "firmware/built_in_image.h"

#include <array>
#include <string>

namespace {

constexpr std::array<BuiltInImage, 5> kBuiltInImages{{
    {"Pavo1", "pv1 std v2.27 18f452.pl.pv1.hex", 214, 2, 27},
    {"Pavo1Bus", "pv1 kbus v2.25 18f452.kb.pv1.hex", 199, 2, 25},
    {"Cantor", "talmask_2.02.cna.hex", 190, 2, 2},
    {"CantorBus", "v2.00.kb.cna.hex", 216, 2, 0},
    {"Pavo2", "pv2 v2.38.pl.pv2.hex", 222, 2, 38},
}};

}  // namespace

std::span<const BuiltInImage> GetBuiltInImages() { return kBuiltInImages; }

const BuiltInImage* FindBuiltInImage(int resourceId) {
    // The first row with the id wins. An unknown id gives nullptr, which the version getters turn
    // into -1.
    for (const auto& image : kBuiltInImages)
        if (image.resourceId == resourceId) return &image;
    return nullptr;
}

std::string BuiltInResourceName(int resourceId) {
    // For example, id 214 gives "firmware/214.hex".
    return "firmware/" + std::to_string(resourceId) + ".hex";
}

int GetBuiltInVersionMajor(int resourceId) {
    const BuiltInImage* image = FindBuiltInImage(resourceId);
    return image ? image->versionMajor : -1;
}

int GetBuiltInVersionMinor(int resourceId) {
    const BuiltInImage* image = FindBuiltInImage(resourceId);
    return image ? image->versionMinor : -1;
}
