#include "app/placeholder_page.h"

#include <utility>

#include "ui/template_registry.h"

namespace app {
namespace {
// Registers an empty template unless the page's real one is already there:
// a placeholder must never hide a template another page registered.
int EnsureTemplate(int templateId) {
    if (!ui::TemplateRegistry::Find(templateId)) ui::TemplateRegistry::Register(ui::DialogTemplate{templateId, "", 0, 0, {}});
    return templateId;
}
}  // namespace

PlaceholderPage::PlaceholderPage(int templateId, std::string productName, std::string fileExtension)
    : CDialogProduct(EnsureTemplate(templateId)),
      m_productName(std::move(productName)),
      m_fileExtension(std::move(fileExtension)) {}

}  // namespace app
