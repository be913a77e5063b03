/*
 * Runs the `sound` subcommands. `convert` reads a WAV file, converting it if asked, and saves it
 * with a slot number as a sound record file. `set`, `remove` and `export` open a settings file
 * into a sound page through SoundPageSession, select the named slot and use the page's own
 * operations on it; `set` and `remove` then save the file back. A malformed command line throws
 * UsageError, while a failure after that returns kExitFailed, mostly with a message on
 * context.err.
 */
#include <memory>
#include <ostream>
#include <string>

#include "cli/command_table.h"
#include "cli/number_parser.h"
#include "cli/sound_line.h"
#include "cli/sound_page_session.h"
#include "sound/sound_page.h"
#include "sound/sound_store.h"
#include "ui/headless_front_end.h"
#include "cli/usage_error.h"
#include "sound/recording_converter.h"
#include "sound/sound_file_error.h"
#include "sound/sound_record.h"
#include "sound/wav_file.h"
#include "sound/wrong_sound_format.h"

namespace cli {
namespace {

constexpr const char* kConvertUsage = "usage: sound convert WAVFILE -o OUT.qvw [--slot SLOT] [--convert]";
constexpr const char* kConvertHint = "(--convert converts it to 16 kHz 16-bit mono first)\n";

// A WAV file imported as the pages import it; with `convert` a recording of
// another format or kind becomes 16 kHz 16-bit mono instead of failing.
std::unique_ptr<SoundClip> importRecording(const std::string& path, bool convert) {
    try {
        return LoadWavFile(path);
    } catch (const WrongSoundFormat&) {
        // A wrong format is converted only when --convert was given; otherwise the same exception
        // goes on to the caller, which prints the hint.
        if (!convert) throw;
    } catch (const SoundFileError&) {
        // A file that cannot be read as it is goes on to conversion only when --convert was given
        // and IsConvertibleRecording accepts the file.
        if (!convert || !IsConvertibleRecording(path)) throw;
    }
    // Reached only from a handler that did not rethrow.
    return ConvertRecording(path);
}

// Example: `a.wav -o a.qvw --slot 8` gives input a.wav, output a.qvw and slot 8. Options may come
// in any order, and a repeated -o or --slot keeps its last value.
int convertCommand(CliContext& context, const std::vector<std::string>& args) {
    std::string input, output;
    std::uint32_t slot = 0;
    bool convert = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" || args[i] == "--slot") {
            // An option given last with no value after it is a usage error, so args is never read
            // past its end.
            if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value (" + kConvertUsage + ")");
            if (args[i] == "-o")
                output = args[++i];
            else
                slot = NumberParser::parse(args[++i], 39, "SLOT");
        } else if (args[i] == "--convert") {
            convert = true;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            // A lone "-" fails the size check above, so it is taken as the input or as an extra
            // argument.
            throw UsageError("sound convert: unknown option " + args[i]);
        } else if (input.empty()) {
            input = args[i];
        } else {
            // Only one WAVFILE is accepted, so a second positional word is refused.
            throw UsageError("sound convert: unexpected argument \"" + args[i] + "\"");
        }
    }
    // Both WAVFILE and -o are required; --slot defaults to 0.
    if (input.empty() || output.empty()) throw UsageError(kConvertUsage);

    std::unique_ptr<SoundClip> clip;
    try {
        clip = importRecording(input, convert);
    } catch (const WrongSoundFormat& e) {
        // The conversion hint is printed with every wrong-format failure.
        context.err << e.GetText() << '\n' << kConvertHint;
        return kExitFailed;
    } catch (const SoundFileError& e) {
        context.err << e.what() << '\n';
        // Here the hint is printed only when it would help: --convert was not given and the file
        // is one that conversion could read.
        if (!convert && IsConvertibleRecording(input)) context.err << kConvertHint;
        return kExitFailed;
    }
    // The slot from --slot, or 0 when none was given, is stored on the clip before it is saved.
    clip->m_nSlot = static_cast<std::uint8_t>(slot);
    // A failed save returns failure without any message from this function.
    if (!SoundRecord(*clip).SaveAsFile(output)) return kExitFailed;
    context.out << soundLine(*clip) << '\n';
    return kExitOk;
}

// The words and options of `sound set|remove|export`.
struct SlotArguments {
    // Positional words in order, for example FILE SLOT SOUNDFILE for `set`.
    std::vector<std::string> words;
    // The value of --product; when it is empty, SoundPageSession chooses the product from the
    // file's extension.
    std::string product;
    // The value of -o or --output; `set` and `remove` refuse it, and `export` requires it.
    std::string output;
};

// -o and --output both fill `output`, and a repeated option keeps its last value. `usage` is
// quoted in the error for an option that has no value.
SlotArguments parseSlotArguments(const std::vector<std::string>& args, const char* usage) {
    SlotArguments a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" || args[i] == "--output" || args[i] == "--product") {
            if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value (" + usage + ")");
            (args[i] == "--product" ? a.product : a.output) = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            throw UsageError("sound: unknown option " + args[i]);
        } else {
            a.words.push_back(args[i]);
        }
    }
    return a;
}

int setCommand(CliContext& context, const std::vector<std::string>& args) {
    constexpr const char* kUsage = "usage: sound set FILE SLOT SOUNDFILE [--product PRODUCT]";
    const SlotArguments a = parseSlotArguments(args, kUsage);
    if (a.words.size() != 3 || !a.output.empty()) throw UsageError(kUsage);
    // The slot is parsed before the session is made, so SLOT is checked before any page is created
    // or file is opened.
    const std::uint8_t slot = SoundPageSession::parseSlot(a.words[1]);
    SoundPageSession session(context, a.product, a.words[0], false);
    // A FILE that does not exist yet leaves the page's defaults, so `set` can start a new settings
    // file.
    if (!session.openIfExists(a.words[0])) return kExitFailed;
    session.sounds().SelectSlot(slot);
    // The page's file dialog gets the named file.
    if (auto* frontEnd = dynamic_cast<ui::HeadlessFrontEnd*>(&ui::FrontEnd::current()))
        frontEnd->queueFileName(a.words[2]);
    // If the page's chooser returns false, the command fails without saving.
    if (!session.sounds().ChooseSoundFile()) return kExitFailed;
    // An empty path from SaveWithSounds means the save failed.
    if (session.sounds().SaveWithSounds(a.words[0], true).empty()) return kExitFailed;
    // The line is printed only when the slot holds a clip after the save.
    if (const SoundClip* clip = session.sounds().GetSoundStore().FindClip(slot)) context.out << soundLine(*clip) << '\n';
    return kExitOk;
}

int removeCommand(CliContext& context, const std::vector<std::string>& args) {
    constexpr const char* kUsage = "usage: sound remove FILE SLOT [--product PRODUCT]";
    const SlotArguments a = parseSlotArguments(args, kUsage);
    if (a.words.size() != 2 || !a.output.empty()) throw UsageError(kUsage);
    const std::uint8_t slot = SoundPageSession::parseSlot(a.words[1]);
    SoundPageSession session(context, a.product, a.words[0], false);
    if (!session.openIfExists(a.words[0])) return kExitFailed;
    session.sounds().SelectSlot(slot);
    // The slot is checked first so that an empty slot gets its own message; int() prints the
    // eight-bit slot as a number, not as a character.
    if (!session.sounds().GetSoundStore().FindClip(slot)) {
        context.err << "Slot " << int(slot) << " has no sound.\n";
        return kExitFailed;
    }
    // RemoveSelectedSound acts on the slot selected above.
    if (!session.sounds().RemoveSelectedSound()) return kExitFailed;
    return session.sounds().SaveWithSounds(a.words[0], true).empty() ? kExitFailed : kExitOk;
}

int exportCommand(CliContext& context, const std::vector<std::string>& args) {
    constexpr const char* kUsage = "usage: sound export FILE SLOT -o OUT.qvw [--product PRODUCT]";
    const SlotArguments a = parseSlotArguments(args, kUsage);
    if (a.words.size() != 2 || a.output.empty()) throw UsageError(kUsage);
    const std::uint8_t slot = SoundPageSession::parseSlot(a.words[1]);
    SoundPageSession session(context, a.product, a.words[0], false);
    if (!session.openIfExists(a.words[0])) return kExitFailed;
    session.sounds().SelectSlot(slot);
    const SoundClip* clip = session.sounds().GetSoundStore().FindClip(slot);
    // A clip that is present but has no samples in the file cannot be exported, so it gets the
    // same refusal as an empty slot.
    if (!clip || !clip->HasSamples()) {
        context.err << "Slot " << int(slot) << " has no sound with its samples in the file.\n";
        return kExitFailed;
    }
    // An empty path from ExportSelectedSound means the export failed.
    if (session.sounds().ExportSelectedSound(a.output).empty()) return kExitFailed;
    context.out << soundLine(*clip) << '\n';
    return kExitOk;
}

}  // namespace

int soundCommand(CliContext& context, const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError("usage: sound convert|set|remove|export ...");
    // `rest` drops the subcommand word, so each handler sees only its own arguments.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "convert") return convertCommand(context, rest);
    if (args[0] == "set") return setCommand(context, rest);
    if (args[0] == "remove") return removeCommand(context, rest);
    if (args[0] == "export") return exportCommand(context, rest);
    throw UsageError("sound: unknown subcommand \"" + args[0] + "\"");
}

}  // namespace cli
