// libFuzzer target: the floor display page's "Open file" of a display data
// file (up to 1353 bytes; longer files are settings files, whose page-data
// block takes the same way into the page). The first byte answers the
// questions (an unknown version word); the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "displays/pavo_dlg.h"
#include "installed_front_end.h"
#include "input_file.h"
#include "products/product_table.h"

namespace {

// The display data as the page would save it.
std::vector<std::uint8_t> SavedBlock(CPavoDlg& page) {
    page.StoreDisplayData(page.GetFileCodec());
    return page.GetPageData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    ui::HeadlessFrontEnd* front = &fuzzing::InstalledFrontEnd();
    static CPavoDlg* page = [] {
        std::unique_ptr<CDialogP_VK> made = products::ProductTable::find("pavo1")->makePage();
        auto* p = dynamic_cast<CPavoDlg*>(made.release());
        if (!p) std::abort();
        p->Create();
        return p;
    }();
    static fuzzing::InputFile file;
    front->clearRecords();
    using Policy = ui::HeadlessFrontEnd::Policy;
    front->setPolicy(data[0] & 1 ? Policy::Affirmative : Policy::Negative);
    if (page->OpenSettings(file.hold(data + 1, size - 1)).empty()) return 0;
    // What was opened saves as display data that opens again, of the same
    // size. (Not always to the same bytes: a code whose character the
    // tables encode as another code changes on the way.)
    const std::vector<std::uint8_t> saved = SavedBlock(*page);
    if (page->OpenSettings(file.hold(saved.data(), saved.size())).empty()) std::abort();
    if (SavedBlock(*page).size() != saved.size()) std::abort();
    return 0;
}
