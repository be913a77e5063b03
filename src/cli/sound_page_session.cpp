/*
 * Builds the sound page that a `sound` command works on and opens its file into it. The product
 * comes from --product or from the file's extension, and a product whose page is not a SoundPage
 * is refused.
 */
#include "cli/sound_page_session.h"

#include <filesystem>

#include "cli/number_parser.h"
#include "cli/usage_error.h"
#include "sound/sound_page.h"

namespace cli {

std::string SoundPageSession::productOf(std::string productId, const std::string& file) {
    if (!productId.empty()) return productId;
    std::string extension = std::filesystem::path(file).extension().string();
    // The extension keeps its dot, so "x.qvw" gives ".qvw", and the dot is dropped before the
    // lookup.
    if (!extension.empty()) extension.erase(0, 1);
    if (const ProductEntry* entry = ProductCatalog::findByExtension(extension)) return std::string(entry->id);
    throw UsageError("\"" + file + "\" is not the settings file of a product with sounds (give --product)");
}

SoundPageSession::SoundPageSession(const CliContext& context, std::string productId, const std::string& file,
                                   bool usesPort)
    : m_session(context, productOf(std::move(productId), file), usesPort),
      m_sounds(dynamic_cast<SoundPage*>(&m_session.page())) {
    // m_sounds is null when the product's page is not a SoundPage.
    if (!m_sounds) throw UsageError(std::string(m_session.product().id) + " has no sounds");
}

bool SoundPageSession::openIfExists(const std::string& file) {
    std::error_code error;
    // A path whose existence cannot be checked counts as absent, because the error_code overload
    // then returns false.
    if (!std::filesystem::exists(file, error)) return true;
    CDialogP_VK& p = page();
    // Only a load that finished as Loaded counts as opened.
    return !p.OpenSettings(file).empty() && p.GetLoadStatus() == CDialogProduct::LoadStatus::Loaded;
}

std::uint8_t SoundPageSession::parseSlot(const std::string& text) {
    return static_cast<std::uint8_t>(NumberParser::parse(text, 39, "SLOT"));
}

}  // namespace cli
