#pragma once
#include <optional>
#include <string>
#include <vector>

#include "compare/setting_differences.h"
#include "framework/file_comparer.h"

namespace products {
struct ProductEntry;
}

namespace compare {

// The pages' "Compare with file...": the file is opened into a scratch page
// of the page's product (made by the product table, never shown), and what
// the page shows is compared with what the scratch page then shows. The page
// on screen, its file and the window's title stay as they are.
class PageFileComparer : public FileComparer {
public:
    bool Compares(const CDialogP_VK& page) const override;
    // Asks for the file with the page's own filter, then shows the
    // differences in a CompareWithFileDlg, or why there are none to show.
    void CompareWithFile(CDialogP_VK& page) override;

    // The settings in which the file at `path` differs from `page` (page
    // left, file right); nullopt when the file cannot be compared: a file of
    // another product, one that cannot be opened, a damaged or newer one
    // (the reason was shown in a message box).
    static std::optional<std::vector<SettingDifference>> Compare(CDialogP_VK& page, const std::string& path);

    // The product row whose pages `page` is one of; null for a page that is
    // no product's (the firmware page).
    static const products::ProductEntry* ProductOf(const CDialogP_VK& page);
};

}  // namespace compare
