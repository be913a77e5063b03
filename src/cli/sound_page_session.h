#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "cli/page_session.h"

class SoundPage;

namespace cli {

// A page with sounds for one command of the command line: a settings file's
// page (by the file's extension, or --product) or a product's page on the
// port, with the slot the command names selected.
class SoundPageSession {
public:
    // The page of `productId` (empty: of the extension of `file`); UsageError
    // when that product's page has no sounds.
    SoundPageSession(const CliContext& context, std::string productId, const std::string& file, bool usesPort);

    SoundPage& sounds() { return *m_sounds; }
    CDialogP_VK& page() { return m_session.page(); }
    // Opens `file` into the page; false (its message shown) when it could not
    // be read whole. A file that does not exist yet leaves the page's defaults.
    bool openIfExists(const std::string& file);

    // SLOT: 0..7 the fixed messages, 8..39 the floor messages.
    static std::uint8_t parseSlot(const std::string& text);

private:
    static std::string productOf(std::string productId, const std::string& file);

    PageSession m_session;
    SoundPage* m_sounds;
};

}  // namespace cli
