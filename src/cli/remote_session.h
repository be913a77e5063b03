#pragma once
#include "cli/cli_context.h"

class CDialogP_VK;

namespace cli {

// The --remote connection of one command: the page dials through the modem
// unit at its first operation (the dialling's status texts go to the error
// stream as information lines) and the command ends with the page's
// Disconnect. Without --remote it does nothing.
class RemoteSession {
public:
    // UsageError when --remote is given for a page without a remote connection.
    RemoteSession(const CliContext& context, CDialogP_VK& page);
    ~RemoteSession();
    RemoteSession(const RemoteSession&) = delete;
    RemoteSession& operator=(const RemoteSession&) = delete;

    // Disconnects a connection that stands; `status` becomes kExitFailed
    // when that fails. Returns status.
    int end(int status);

private:
    CDialogP_VK& m_page;
    bool m_active = false;
};

}  // namespace cli
