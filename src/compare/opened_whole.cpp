/*
 * Opens a file into a page and accepts it unless the open failed or the load ended Damaged.
 */
#include "compare/opened_whole.h"

#include "framework/dialog_p_vk.h"

namespace compare {

bool openedWhole(CDialogP_VK& page, const std::string& path) {
    return !page.OpenSettings(path).empty() && page.GetLoadStatus() != CDialogProduct::LoadStatus::Damaged;
}

}  // namespace compare
