/*
 * Registers the About dialog's template (title, icon, version text built from VOKARA_VERSION, logo
 * bitmap, OK button) during static initialisation. AboutBox then opens it by kTemplateId.
 */
#include "app/about_box.h"

#include "platform/version.h"
#include "ui/template_registry.h"
#include "ui/text.h"

namespace app {
namespace {
const bool registered = ui::TemplateRegistry::Register(ui::DialogTemplate{
    AboutBox::kTemplateId,
    "About VokaraPro",
    236,
    76,
    {
        {ui::Kind::Picture, AboutBox::IDC_ICON, ui::IconName(128), 10, 10, 21, 20, ui::Style::CenterImage},
        {ui::Kind::StaticText, AboutBox::IDC_VERSION, "VokaraPro Version " VOKARA_VERSION, 42, 13, 120, 9},
        {ui::Kind::Picture, AboutBox::IDC_LOGO, ui::BitmapName(AboutBox::kLogoBitmap), 42, 28, 120, 38,
         ui::Style::CenterImage},
        {ui::Kind::PushButton, ui::IDOK, "OK", 176, 10, 50, 14,
         ui::Style::TabStop | ui::Style::Group | ui::Style::DefaultButton},
    }});
}  // namespace

// Uses the registration flag so that the registering initializer is tied to the constructor.
AboutBox::AboutBox() : ui::Dialog(kTemplateId) { (void)registered; }

}  // namespace app
