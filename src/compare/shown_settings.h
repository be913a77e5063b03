#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CDialogProduct;

namespace compare {

// One thing a page shows, as `diff` compares it: `key` identifies it on any
// page of the product (a control's id, a block setting's label, a sound's
// slot), `label` is what a technician reads, `value` the shown text. A
// control also carries the bytes it stores: a field may show a value in
// more than one way (an empty number field stores 0).
struct ShownSetting {
    std::string key;
    std::string label;
    std::string value;
    std::vector<std::uint8_t> stored;
};

// Everything the page shows: each registered control (the child pages'
// too), the settings of its own block and, on a page with sounds, every
// slot's sound (name and duration, or "absent") when `withSounds`.
std::vector<ShownSetting> shownSettings(CDialogProduct& page, bool withSounds);

}  // namespace compare
