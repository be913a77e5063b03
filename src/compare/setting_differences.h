#pragma once
#include <string>
#include <vector>

class CDialogProduct;

namespace compare {

// One setting shown differently by two pages of one product: its label and
// both values as the pages show them ("absent" where the right page lacks it).
struct SettingDifference {
    std::string label;
    std::string left;
    std::string right;
};

// The settings `left` shows differently from `right`, in the left page's
// order. Sounds take part only when `withSounds`: a file without sounds
// leaves a device's sounds as they are, so its lack of them is no difference.
std::vector<SettingDifference> settingDifferences(CDialogProduct& left, CDialogProduct& right, bool withSounds);

}  // namespace compare
