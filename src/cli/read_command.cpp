/*
 * Reads a product's settings over the link and saves them to a file, optionally with the sound
 * samples of a page that holds sounds. PageSession supplies the page, and RemoteSession wraps any
 * --remote modem connection. Every return after the session is made goes through remote.end, so
 * the connection is closed and a failed close turns the status into failure.
 */
#include <string>

#include "cli/command_table.h"
#include "cli/page_session.h"
#include "cli/remote_session.h"
#include "cli/usage_error.h"
#include "sound/sound_page.h"
#include "sound/sound_store.h"

namespace cli {

// The first non-option word is the product and a second one is an error; both PRODUCT and -o FILE
// must be present once the loop ends.
void parseProductAndOutput(const std::vector<std::string>& args, const char* command, std::string& product,
                           std::string& output) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" || args[i] == "--output") {
            if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a file name");
            output = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            throw UsageError(std::string(command) + ": unknown option " + args[i]);
        } else if (product.empty()) {
            product = args[i];
        } else {
            throw UsageError(std::string(command) + ": unexpected argument \"" + args[i] + "\"");
        }
    }
    if (product.empty() || output.empty())
        throw UsageError(std::string("usage: ") + command + " PRODUCT -o FILE");
}

int readCommand(CliContext& context, const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    bool withSounds = false;
    // --sounds is taken out before the common parser runs, because that parser refuses any other
    // dash option.
    for (const auto& arg : args) (arg == "--sounds" ? withSounds = true : (rest.push_back(arg), false));
    std::string product, output;
    parseProductAndOutput(rest, "read", product, output);
    PageSession session(context, product, true);
    auto* sounds = dynamic_cast<SoundPage*>(&session.page());
    if (withSounds && !sounds) throw UsageError("read: " + product + " has no sounds (--sounds)");
    RemoteSession remote(context, session.page());
    if (!session.page().ReadProduct()) return remote.end(kExitFailed);
    // A page without sounds saves plain settings, and an empty name returned from SaveSettings
    // counts as failure.
    if (!sounds) return remote.end(session.page().SaveSettings(output).empty() ? kExitFailed : kExitOk);
    // The page's Read Sounds and its save with the sounds, both questions
    // answered Yes; without --sounds no samples travel and none are saved.
    if (withSounds && sounds->GetSoundStore().GetLiveCount() > 0 && !sounds->ReadSounds(false))
        return remote.end(kExitFailed);
    return remote.end(sounds->SaveWithSounds(output, withSounds).empty() ? kExitFailed : kExitOk);
}

}  // namespace cli
