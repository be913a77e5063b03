/*
 * Separates the global options from a command's own arguments and parses the PHONE[,UNIT[,PIN]]
 * value of --remote. extract walks the arguments once and takes each global option with its value,
 * given either as "--opt value" or as "--opt=value". Every other word is kept, in order, as the
 * command's own arguments. --yes and --no are only noted during the walk and become the answer
 * mode after it.
 */
#include "cli/global_options.h"

#include "cli/usage_error.h"
#include "link/digit_bytes.h"
#include "link/modem_protocol.h"

namespace cli {

RemoteTarget RemoteTarget::parse(const std::string& text) {
    static constexpr const char* kForm = "--remote takes PHONE[,UNIT[,PIN]]: ";
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Each comma ends a field, so "123,,7" gives "123", "" and "7", and a trailing comma adds
        // an empty field.
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (fields.size() > 3) throw UsageError(std::string(kForm) + "more than three fields in \"" + text + "\"");
    // A missing unit or PIN becomes an empty string, which the checks below accept.
    fields.resize(3);
    RemoteTarget target{fields[0], fields[1], fields[2]};
    if (target.phone.empty() || target.phone.size() > modem::kMaxPhoneField || !DigitBytes::IsDialText(target.phone))
        throw UsageError(std::string(kForm) + "the phone number is 1 to " + std::to_string(modem::kMaxPhoneField) + " digits and \"*\"");
    if (target.unit.size() > 1 || !DigitBytes::IsDialText(target.unit, false))
        throw UsageError(std::string(kForm) + "the unit number is one digit");
    if (target.pin.size() > modem::kPinDigits || !DigitBytes::IsDialText(target.pin, false))
        throw UsageError(std::string(kForm) + "the PIN code is up to four digits");
    return target;
}

GlobalOptions GlobalOptions::extract(std::vector<std::string>& args) {
    GlobalOptions options;
    bool sawYes = false, sawNo = false;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A later --port, --remote or --trace replaces an earlier one.
        if (arg == "--port") {
            if (i + 1 >= args.size()) throw UsageError("--port needs a port (COM3 or a device path)");
            options.port = args[++i];
        } else if (arg.rfind("--port=", 0) == 0) {
            // substr(7) drops the seven characters of "--port="; likewise 9 for "--remote=" and 8
            // for "--trace=".
            options.port = arg.substr(7);
        } else if (arg == "--remote") {
            if (i + 1 >= args.size()) throw UsageError("--remote needs PHONE[,UNIT[,PIN]]");
            options.remote = RemoteTarget::parse(args[++i]);
        } else if (arg.rfind("--remote=", 0) == 0) {
            options.remote = RemoteTarget::parse(arg.substr(9));
        } else if (arg == "--trace") {
            if (i + 1 >= args.size()) throw UsageError("--trace needs a file");
            options.trace = args[++i];
        } else if (arg.rfind("--trace=", 0) == 0) {
            options.trace = arg.substr(8);
        } else if (arg == "--yes" || arg == "-y") {
            sawYes = true;
        } else if (arg == "--no") {
            sawNo = true;
        } else if (arg == "--force") {
            options.force = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--quiet" || arg == "-q") {
            options.quiet = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else {
            rest.push_back(arg);
        }
    }
    // This is checked after the walk, so the two options clash whatever their order, e.g. "--no
    // read -y".
    if (sawYes && sawNo) throw UsageError("--yes and --no exclude each other");
    if (sawYes) options.answers = AnswerMode::Yes;
    if (sawNo) options.answers = AnswerMode::No;
    args = std::move(rest);
    return options;
}

}  // namespace cli
