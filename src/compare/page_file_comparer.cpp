#include "compare/page_file_comparer.h"

#include <filesystem>
#include <memory>

#include "compare/compare_with_file_dlg.h"
#include "compare/opened_whole.h"
#include "framework/dialog_p_vk.h"
#include "products/product_table.h"
#include "sound/sound_page.h"
#include "ui/requests.h"
#include "ui/text.h"

namespace compare {
namespace {

// The page a file is opened into, destroyed however the comparison ends.
struct ScratchPage {
    std::unique_ptr<CDialogP_VK> page;
    explicit ScratchPage(const products::ProductEntry& product) : page(product.makePage()) { page->Create(); }
    ~ScratchPage() { page->DestroyWindow(); }
    ScratchPage(const ScratchPage&) = delete;
    ScratchPage& operator=(const ScratchPage&) = delete;
};

// The product another product's extension names; null when the extension
// is the page's own or no product's.
const products::ProductEntry* ForeignOwner(const products::ProductEntry& product, const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    if (extension.empty()) return nullptr;
    extension.erase(0, 1);
    if (ui::EqualsNoCase(extension, product.extension)) return nullptr;
    const products::ProductEntry* owner = products::ProductTable::findByExtension(extension);
    return owner && owner != &product ? owner : nullptr;
}

}  // namespace

const products::ProductEntry* PageFileComparer::ProductOf(const CDialogP_VK& page) {
    for (const auto& product : products::ProductTable::all())
        if (product.makePage && product.dialogId == page.GetTemplateId()) return &product;
    return nullptr;
}

bool PageFileComparer::Compares(const CDialogP_VK& page) const { return ProductOf(page) != nullptr; }

std::optional<std::vector<SettingDifference>> PageFileComparer::Compare(CDialogP_VK& page, const std::string& path) {
    const products::ProductEntry* product = ProductOf(page);
    if (!product) return std::nullopt;
    if (const products::ProductEntry* owner = ForeignOwner(*product, path)) {
        ui::AfxMessageBox("The file " + path + " is a settings file of the " + std::string(owner->pageName) +
                              ", not of the " + std::string(product->pageName) +
                              ".\nOnly settings of one product are compared.",
                          ui::MB_OK | ui::MB_ICONERROR);
        return std::nullopt;
    }
    ScratchPage scratch(*product);
    {
        const CDialogProduct::FileTitleHold keepTitle;
        if (!openedWhole(*scratch.page, path)) return std::nullopt;
    }
    // A file without sounds keeps a device's sounds when it is written, so
    // the page's sounds are compared only with a file that holds some.
    return settingDifferences(page, *scratch.page, SoundPage::FileHasSounds(path));
}

void PageFileComparer::CompareWithFile(CDialogP_VK& page) {
    const std::string path = page.AskOpenFileName();
    if (path.empty()) return;
    std::optional<std::vector<SettingDifference>> differences = Compare(page, path);
    if (!differences) return;
    CompareWithFileDlg dialog;
    dialog.SetComparison(page.GetProductName(), path, std::move(*differences));
    dialog.Show(&page);
}

}  // namespace compare
