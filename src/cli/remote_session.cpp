/*
 * Holds a page's --remote connection for one command and closes it once. The close comes either
 * from end, which reports whether the disconnect worked, or from the destructor on an early return
 * or exception. m_active says whether a connection still needs closing.
 */
#include "cli/remote_session.h"

#include <ostream>
#include <string>

#include "cli/usage_error.h"
#include "framework/dialog_p_vk.h"
#include "link/modem_connection_dlg.h"

namespace cli {

RemoteSession::RemoteSession(const CliContext& context, CDialogP_VK& page) : m_page(page) {
    const auto& remote = context.options.remote;
    if (!remote) return;
    if (!page.SetRemoteConnection(remote->phone, remote->unit, remote->pin))
        throw UsageError("--remote: the " + page.GetProductName() + " page has no modem connection");
    m_active = true;
    if (context.options.quiet) return;
    std::ostream& err = context.err;
    // The listener captures the error stream by reference, so both end and the destructor clear it
    // whenever the connection closes.
    ModemConnectionDlg::SetStatusListener([&err](const std::string& text) { err << text << std::endl; });
}

RemoteSession::~RemoteSession() {
    if (!m_active) return;
    ModemConnectionDlg::SetStatusListener(nullptr);
    m_page.EndRemoteConnection();
}

int RemoteSession::end(int status) {
    if (!m_active) return status;
    ModemConnectionDlg::SetStatusListener(nullptr);
    m_active = false;
    return m_page.EndRemoteConnection() ? status : kExitFailed;
}

}  // namespace cli
