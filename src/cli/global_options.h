#pragma once
#include <optional>
#include <string>
#include <vector>

namespace cli {

// How the questions of the pages (Yes/No, OK/Cancel) are answered.
enum class AnswerMode { AskOnTerminal, Yes, No };

// The remote telephone of --remote PHONE[,UNIT[,PIN]]: the Duo page's
// "Modem" connection fields.
struct RemoteTarget {
    std::string phone;  // digits and "*"
    std::string unit;   // one digit or empty
    std::string pin;    // up to four digits or empty

    // Raises UsageError for anything the page's fields would not take.
    static RemoteTarget parse(const std::string& text);
};

// The options that stand before (or among) the command's own words.
struct GlobalOptions {
    std::optional<std::string> port;  // "COM3" or a device path
    std::optional<RemoteTarget> remote;
    std::optional<std::string> trace;  // --trace FILE
    AnswerMode answers = AnswerMode::AskOnTerminal;
    // Lets --yes answer the questions that warn of a wrong product or file.
    bool force = false;
    bool quiet = false;
    bool help = false;
    bool version = false;

    // Takes the global options out of args and leaves the command and its own
    // arguments. Raises UsageError for a global option without its value or
    // for both --yes and --no.
    static GlobalOptions extract(std::vector<std::string>& args);
};

}  // namespace cli
