#pragma once
#include <vector>

#include "ui/control_template.h"

// The layout both announcer pages share (dialog units): the floor messages
// on the left, the fixed messages with the sound buttons in the middle, the
// device's information on the right, the model's settings below the sound
// buttons (kSettingsX.., kSettingsY..) and in the right column below the
// information (kRightX.., kRightY..), status and file buttons at the bottom.
namespace announcer_layout {

constexpr int kPageWidth = 522;
constexpr int kPageHeight = 320;
constexpr int kSettingsX = 217;
constexpr int kSettingsY = 212;
constexpr int kSettingsWidth = 190;
constexpr int kSettingsHeight = 74;
constexpr int kRightX = 413;
constexpr int kRightY = 122;
constexpr int kRightWidth = 102;
constexpr int kRightHeight = 164;

// The shared controls; `fixedTitle` heads the fixed message list.
void AddSharedControls(std::vector<ui::ControlTemplate>& c, const char* fixedTitle);

}  // namespace announcer_layout
