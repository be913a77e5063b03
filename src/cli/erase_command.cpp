/*
 * Runs the phone image page's Erase for the given product over the command's port; a page of any
 * other kind is a usage error.
 */
#include <string>

#include "cli/command_table.h"
#include "cli/page_session.h"
#include "cli/usage_error.h"
#include "phones/phone_image_dlg.h"

namespace cli {

int eraseCommand(CliContext& context, const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') throw UsageError("usage: erase PRODUCT");
    PageSession::requireBuilt(args[0]);
    PageSession session(context, args[0], true);
    // The cast gives null for any page not derived from CPhoneImageDlg, which is the case reported
    // below.
    auto* page = dynamic_cast<CPhoneImageDlg*>(&session.page());
    if (!page) throw UsageError("erase: the " + session.page().GetProductName() + " page has no Erase (alto and basso have)");
    return page->Erase() ? kExitOk : kExitFailed;
}

}  // namespace cli
