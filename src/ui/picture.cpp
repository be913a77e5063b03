/*
 * Holds the resource name a picture shows and sends an Image notice only when it changes.
 */
#include "ui/picture.h"

namespace ui {

void Picture::SetImage(std::string_view resource) {
    if (m_image == resource) return;
    m_image.assign(resource);
    Changed(Change::Image);
}

void Picture::ApplyTemplate(const ControlTemplate& tpl) {
    Control::ApplyTemplate(tpl);
    // The template text names the resource, so it moves to m_image and the control's text is
    // cleared through SetTextSilently.
    m_image = tpl.text;
    SetTextSilently({});
}

}  // namespace ui
