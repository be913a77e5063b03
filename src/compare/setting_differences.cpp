/*
 * Compares two pages' shown settings by key. The right page's settings are indexed in a map, then
 * the left page's settings are walked in order and each one shown differently is reported. Keys
 * found only on the right are never reported.
 */
#include "compare/setting_differences.h"

#include <map>
#include <utility>

#include "compare/shown_settings.h"

namespace compare {

std::vector<SettingDifference> settingDifferences(CDialogProduct& left, CDialogProduct& right, bool withSounds) {
    std::map<std::string, ShownSetting> rightSettings;
    // If a key occurs twice, emplace keeps its first entry.
    for (auto& s : shownSettings(right, withSounds)) rightSettings.emplace(s.key, std::move(s));
    std::vector<SettingDifference> differences;
    for (auto& s : shownSettings(left, withSounds)) {
        const auto other = rightSettings.find(s.key);
        if (other == rightSettings.end()) {
            // A key missing on the right is reported as "absent" unless the left page shows it as
            // "absent" too.
            if (s.value != "absent") differences.push_back({std::move(s.label), std::move(s.value), "absent"});
            continue;
        }
        // Shown alike, or shown two ways but stored alike: no difference.
        if (other->second.value == s.value || (!s.stored.empty() && other->second.stored == s.stored)) continue;
        differences.push_back({std::move(s.label), std::move(s.value), other->second.value});
    }
    return differences;
}

}  // namespace compare
