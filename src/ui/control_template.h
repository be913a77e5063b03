#pragma once
#include <string>
#include <vector>

#include "ui/ui_types.h"

namespace ui {

inline constexpr int IDC_STATIC = -1;  // id of labels nobody looks up

// One control of a dialog template. Aggregate, so templates read as tables:
//   {Kind::Edit, 1354, "", 60, 20, 50, 12, Style::TabStop | Style::Group}
struct ControlTemplate {
    Kind kind = Kind::StaticText;
    int id = IDC_STATIC;
    std::string text;  // caption; picture and status LED: the image resource name (BitmapName)
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    unsigned style = 0;                // Style bits
    std::vector<std::string> items{};  // initial combo box items or tab titles
};

}  // namespace ui
