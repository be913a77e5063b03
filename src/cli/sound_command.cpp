#include <memory>
#include <ostream>
#include <string>

#include "cli/command_table.h"
#include "cli/number_parser.h"
#include "cli/sound_line.h"
#include "cli/usage_error.h"
#include "sound/recording_converter.h"
#include "sound/sound_file_error.h"
#include "sound/sound_record.h"
#include "sound/wav_file.h"
#include "sound/wrong_sound_format.h"

namespace cli {
namespace {

constexpr const char* kConvertUsage = "usage: sound convert WAVFILE -o OUT.qvw [--slot SLOT] [--convert]";

// A WAV file imported as the pages import it; with `convert` a recording of
// another format or kind becomes 16 kHz 16-bit mono instead of failing.
std::unique_ptr<SoundClip> importRecording(const std::string& path, bool convert) {
    try {
        return LoadWavFile(path);
    } catch (const WrongSoundFormat&) {
        if (!convert) throw;
    } catch (const SoundFileError&) {
        if (!convert || !IsConvertibleRecording(path)) throw;
    }
    return ConvertRecording(path);
}

int convertCommand(CliContext& context, const std::vector<std::string>& args) {
    std::string input, output;
    std::uint32_t slot = 0;
    bool convert = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" || args[i] == "--slot") {
            if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value (" + kConvertUsage + ")");
            if (args[i] == "-o")
                output = args[++i];
            else
                slot = NumberParser::parse(args[++i], 39, "SLOT");
        } else if (args[i] == "--convert") {
            convert = true;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            throw UsageError("sound convert: unknown option " + args[i]);
        } else if (input.empty()) {
            input = args[i];
        } else {
            throw UsageError("sound convert: unexpected argument \"" + args[i] + "\"");
        }
    }
    if (input.empty() || output.empty()) throw UsageError(kConvertUsage);

    std::unique_ptr<SoundClip> clip;
    try {
        clip = importRecording(input, convert);
    } catch (const SoundFileError& e) {
        context.err << e.what() << '\n';
        return kExitFailed;
    }
    clip->m_nSlot = static_cast<std::uint8_t>(slot);
    if (!SoundRecord(*clip).SaveAsFile(output)) return kExitFailed;
    context.out << soundLine(*clip) << '\n';
    return kExitOk;
}

}  // namespace

int soundCommand(CliContext& context, const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError("usage: sound convert|set|remove|export ...");
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "convert") return convertCommand(context, rest);
    if (args[0] == "set" || args[0] == "remove" || args[0] == "export")
        throw UsageError("sound " + args[0] + ": the pages with sounds are not built yet");
    throw UsageError("sound: unknown subcommand \"" + args[0] + "\"");
}

}  // namespace cli
