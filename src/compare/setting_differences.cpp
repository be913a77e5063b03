#include "compare/setting_differences.h"

#include <map>
#include <utility>

#include "compare/shown_settings.h"

namespace compare {

std::vector<SettingDifference> settingDifferences(CDialogProduct& left, CDialogProduct& right, bool withSounds) {
    std::map<std::string, std::string> rightValues;
    for (auto& s : shownSettings(right, withSounds)) rightValues.emplace(s.key, std::move(s.value));
    std::vector<SettingDifference> differences;
    for (auto& s : shownSettings(left, withSounds)) {
        const auto other = rightValues.find(s.key);
        std::string otherValue = other == rightValues.end() ? "absent" : other->second;
        if (otherValue == s.value) continue;
        differences.push_back({std::move(s.label), std::move(s.value), std::move(otherValue)});
    }
    return differences;
}

}  // namespace compare
