#include "app/placeholder_page.h"

#include <utility>

#include "ui/template_registry.h"

namespace app {
namespace {
// Registers a template with a short note unless the page's real one is
// already there: a placeholder must never hide a template another page
// registered.
int EnsureTemplate(int templateId, const std::string& productName) {
    if (!ui::TemplateRegistry::Find(templateId))
        ui::TemplateRegistry::Register(ui::DialogTemplate{
            templateId,
            "",
            450,
            310,
            {{ui::Kind::StaticText, ui::IDC_STATIC,
              "The " + productName + " page is not part of this version of VokaraPro yet.", 20, 20, 400, 10},
             {ui::Kind::StaticText, ui::IDC_STATIC,
              "The other tabs work; each has a virtual product to try it with (see the Settings tab).", 20, 34,
              400, 10}}});
    return templateId;
}
}  // namespace

PlaceholderPage::PlaceholderPage(int templateId, std::string productName, std::string fileExtension)
    : CDialogProduct(EnsureTemplate(templateId, productName)),
      m_productName(std::move(productName)),
      m_fileExtension(std::move(fileExtension)) {}

}  // namespace app
