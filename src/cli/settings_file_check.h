#pragma once
#include <optional>
#include <string>

#include "cli/product_catalog.h"

class CDialogProduct;

namespace cli {

// Whether a settings file is one the page should write to a product: a file
// of another product (by its extension), one that holds none of the page's
// settings, or one that lacks some of them (they would go out as the page's
// factory values) is not. The page's Open would take any of them silently.
class SettingsFileCheck {
public:
    // The warning to ask about, ending in the question; nothing when the file
    // fits the page, or when it cannot be read as records (the page's Open
    // reports that). `missingMatters` false: a page that writes only what
    // changed keeps the device's values for settings the file lacks.
    static std::optional<std::string> problem(CDialogProduct& page, const ProductEntry& product,
                                              const std::string& path, bool missingMatters);
};

}  // namespace cli
