#pragma once
#include <string>
#include <string_view>

#include "ui/control.h"

namespace ui {

// A static picture: names a bitmap or icon resource (BitmapName, IconName).
// The template's text is the resource name.
class Picture : public Control {
public:
    Picture() : Control(Kind::Picture) {}

    const std::string& GetImage() const { return m_image; }
    void SetImage(std::string_view resource);

protected:
    void ApplyTemplate(const ControlTemplate& tpl) override;

private:
    std::string m_image;
};

}  // namespace ui
