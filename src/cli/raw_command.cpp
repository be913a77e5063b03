/*
 * Sends one hand-made frame to the device and prints the reply. Arguments are parsed into
 * RawOptions, then the first word, "short" or "long", picks a handler. Each handler checks its
 * words, opens the port PortChoice names with immediate reads and blocking writes, and wraps it in
 * a DeviceLink. A short frame prints the reply's 16-bit value. A long frame prints the reply frame
 * in hex, read in the way --read chooses.
 */
#include <cstdio>
#include <ostream>
#include <string>

#include "cli/command_table.h"
#include "cli/number_parser.h"
#include "cli/port_choice.h"
#include "cli/usage_error.h"
#include "link/device_link.h"
#include "link/j_exception.h"
#include "link/serial_exception.h"
#include "link/serial_port.h"

namespace cli {
namespace {

// Absent options keep these defaults: 1000 ms, 9600 baud and waitread; expect stays empty until
// --expect is given, and only long frames require it.
struct RawOptions {
    std::vector<std::string> words;  // positional arguments
    std::uint32_t timeout = 1000;
    std::uint32_t baud = 9600;
    std::optional<std::uint8_t> expect;
    std::string readOperation = "waitread";
};

RawOptions parseRawOptions(const std::vector<std::string>& args) {
    RawOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the following argument as this option's value and moves i past it, so a value is
        // never read as an option; an option at the end of the list is a usage error.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--timeout")
            options.timeout = NumberParser::parse(value(), 3600000, "--timeout");
        else if (arg == "--baud")
            options.baud = NumberParser::parse(value(), 4000000, "--baud");
        else if (arg == "--expect")
            options.expect = static_cast<std::uint8_t>(NumberParser::parse(value(), 255, "--expect"));
        else if (arg == "--read")
            options.readOperation = value();
        else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-')
            throw UsageError("raw: unknown option " + arg);
        else
            options.words.push_back(arg);
    }
    return options;
}

std::string hexFrame(const std::uint8_t* bytes, std::size_t count) {
    std::string text;
    char cell[4];
    for (std::size_t i = 0; i < count; ++i) {
        // The first byte gets no leading space; cell has room for " FF" plus its NUL.
        std::snprintf(cell, sizeof cell, i ? " %02X" : "%02X", bytes[i]);
        text += cell;
    }
    return text;
}

void openPort(CSerialPort& port, const CliContext& context, std::uint32_t baud) {
    const std::string path = PortChoice::devicePath(context);
    try {
        port.OpenPath(path, baud);
        port.SetReadTimeoutsImmediate();
        port.SetWriteTimeoutsBlocking();
    } catch (const CSerialException& e) {
        throw JException("Could not open serial port!\n" + e.GetErrorMessage());
    }
}

int rawShort(CliContext& context, const RawOptions& options) {
    if (options.words.size() != 3) throw UsageError("usage: raw short CMD VALUE [--timeout MS] [--baud B]");
    if (options.expect || options.readOperation != "waitread")
        throw UsageError("raw short takes neither --expect nor --read (the reply carries the command's code)");
    const auto cmd = static_cast<std::uint8_t>(NumberParser::parse(options.words[1], 255, "CMD"));
    const auto value = static_cast<std::uint16_t>(NumberParser::parse(options.words[2], 0xFFFF, "VALUE"));
    // Parsing allows up to 255, so a code such as 0x90 passes the parser and is refused here by
    // the short-frame rule.
    if (cmd >= 0x80) throw UsageError("CMD: a short frame's code is below 0x80");
    CSerialPort port;
    openPort(port, context, options.baud);
    DeviceLink link(&port);
    const std::uint16_t reply = link.sendCommand(cmd, value, options.timeout);
    // With --timeout 0 nothing is printed, and the command still exits OK.
    if (options.timeout != 0) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%04X", reply);
        context.out << text << '\n';
    }
    return kExitOk;
}

int rawLong(CliContext& context, const RawOptions& options) {
    if (options.words.size() != 3 || !options.expect)
        throw UsageError("usage: raw long CMD HEXBYTES --expect CODE [--read waitread|short|unchecked|fixed:COUNT] "
                         "[--timeout MS] [--baud B]");
    const auto cmd = static_cast<std::uint8_t>(NumberParser::parse(options.words[1], 255, "CMD"));
    const auto data = NumberParser::parseHexBytes(options.words[2]);
    const std::string& op = options.readOperation;
    std::uint32_t fixedCount = 0;
    if (op.rfind("fixed:", 0) == 0)
        fixedCount = NumberParser::parse(op.substr(6), DeviceLink::kMaxFrameSize, "fixed:COUNT");
    else if (op != "waitread" && op != "short" && op != "unchecked")
        throw UsageError("--read takes waitread, short, unchecked or fixed:COUNT");
    // Checked once the operation is known to be fixed; for example, fixed:2 parses but is refused.
    if (op.rfind("fixed:", 0) == 0 && fixedCount < 3) throw UsageError("fixed:COUNT: a long frame has at least 3 bytes");

    CSerialPort port;
    openPort(port, context, options.baud);
    DeviceLink link(&port);
    link.sendMessage(cmd, data.data(), static_cast<std::uint8_t>(data.size()));
    std::uint8_t buffer[DeviceLink::kMaxFrameSize] = {};
    std::size_t frameSize = 0;
    const std::uint8_t code = *options.expect;
    if (op == "waitread") {
        // The printed length is waitRead's count plus 3: a count of 5 prints 8 bytes of the
        // buffer.
        frameSize = link.waitRead(options.timeout, code, buffer) + 3u;
    } else if (op == "short") {
        // A short reply is rebuilt as a 4-byte frame: the expected code, the value high byte
        // first, then the checksum of those three bytes. For example, value 0x1234 gives the code,
        // 12, 34 and the checksum.
        const std::uint16_t value = link.readShortReply(options.timeout, code);
        buffer[0] = code;
        buffer[1] = static_cast<std::uint8_t>(value >> 8);
        buffer[2] = static_cast<std::uint8_t>(value & 0xFF);
        buffer[3] = DeviceLink::shortChecksum(buffer[0], buffer[1], buffer[2]);
        frameSize = 4;
    } else if (op == "unchecked") {
        // The length is in the high byte of the result: 0x0500 gives 5 + 3 = 8 bytes printed.
        frameSize = (link.readReplyUnchecked(options.timeout, code, buffer) >> 8) + 3u;
    } else {
        link.readFixedReply(options.timeout, code, fixedCount, buffer);
        // fixed:COUNT prints exactly COUNT bytes, from 3 to kMaxFrameSize by the checks above.
        frameSize = fixedCount;
    }
    context.out << hexFrame(buffer, frameSize) << '\n';
    return kExitOk;
}

}  // namespace

int rawCommand(CliContext& context, const std::vector<std::string>& args) {
    const RawOptions options = parseRawOptions(args);
    // Options are taken out during parsing, so they may come before or after the short/long word.
    if (options.words.empty()) throw UsageError("raw needs short or long");
    if (options.words[0] == "short") return rawShort(context, options);
    if (options.words[0] == "long") return rawLong(context, options);
    throw UsageError("raw needs short or long, not \"" + options.words[0] + "\"");
}

}  // namespace cli
