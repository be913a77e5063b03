/*
 * Builds one product page for a command and undoes its port override when the session is
 * destroyed. The catalog check runs before the port is chosen or the page is made.
 */
#include "cli/page_session.h"

#include <string>

#include "cli/port_choice.h"
#include "cli/usage_error.h"

namespace cli {

const ProductEntry& PageSession::requireBuilt(std::string_view productId) {
    const ProductEntry* product = ProductCatalog::find(productId);
    if (!product)
        throw UsageError("unknown product \"" + std::string(productId) + "\" (vokarapro-cli products lists them)");
    if (!product->makePage)
        throw UsageError("the " + std::string(product->pageName) + " page (" + std::string(productId) +
                         ") is not built yet");
    return *product;
}

PageSession::PageSession(const CliContext& context, std::string_view productId, bool usesPort)
    : m_product(&requireBuilt(productId)) {
    // The same device the pages would open, with the reason when there is none.
    std::optional<std::string> device;
    // The device path is resolved before the page is created, so any failure to find it comes
    // before a window exists.
    if (usesPort) device = PortChoice::devicePath(context);
    m_page = m_product->makePage();
    m_page->Create();
    if (device) {
        CDialogP_VK::SetPortOverride(device);
        m_overridden = true;
    }
}

PageSession::~PageSession() {
    if (m_page) m_page->DestroyWindow();
    m_page.reset();
    // The override is cleared only if this session set it, and only after the page is gone.
    if (m_overridden) CDialogP_VK::SetPortOverride(std::nullopt);
}

}  // namespace cli
