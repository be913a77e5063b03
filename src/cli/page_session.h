#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_context.h"
#include "cli/product_catalog.h"
#include "framework/dialog_p_vk.h"

namespace cli {

// One product page for one command, as the desktop program has it after
// start-up: made by the catalog's factory, its window created (headless), so
// its controls exist, are registered and hold the page's defaults. With a
// port, every page opens the command's device (--port, else the stored local
// port). A product whose page is not built is a usage error (exit status 2).
class PageSession {
public:
    PageSession(const CliContext& context, std::string_view productId, bool usesPort);
    ~PageSession();
    PageSession(const PageSession&) = delete;
    PageSession& operator=(const PageSession&) = delete;

    CDialogP_VK& page() { return *m_page; }
    const ProductEntry& product() const { return *m_product; }

    // The catalog entry of a product id; UsageError for an unknown id or a
    // page not built yet.
    static const ProductEntry& requireBuilt(std::string_view productId);

private:
    const ProductEntry* m_product;
    std::unique_ptr<CDialogP_VK> m_page;
    bool m_overridden = false;
};

// Parses "PRODUCT -o FILE" (the option anywhere) for `command`.
void parseProductAndOutput(const std::vector<std::string>& args, const char* command, std::string& product,
                           std::string& output);

}  // namespace cli
