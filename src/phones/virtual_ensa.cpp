/*
 * Simulates a telephone whose state is a fixed array of items, each with a contact type, a unit
 * code, a 32-bit value and an alarm code, plus input pairs for the summary alarms.
 * factoryConfiguration derives the first state from the start texts of the EnsaSettings table.
 * onFrame sends frames with a good checksum to onShortFrame or onLongFrame under mutex_, and those
 * handlers change configuration_ and build the reply. Tests read and change the same state through
 * the accessors.
 */
#include "phones/virtual_ensa.h"

#include <charconv>
#include <string_view>

#include "phones/ensa_dlg.h"
#include "phones/ensa_settings.h"

namespace sim {
namespace {

using namespace ensa;

// Packs two bytes, the first as the high byte: Word(4, 2) is 0x0402.
std::uint16_t Word(std::uint8_t high, std::uint8_t low) { return static_cast<std::uint16_t>(high << 8 | low); }

// The start value of the Ensa page's setting `id` (what Set Default puts in).
std::string_view Start(int id) {
    for (const SettingRow& row : EnsaSettings())
        if (row.id == id) return row.start;
    return {};
}

std::uint8_t StartNumber(int id) {
    const std::string_view text = Start(id);
    std::uint8_t n = 0;
    // from_chars leaves n untouched on failure, so empty text, non-digits and values above 255 all
    // give 0, while "7" gives 7.
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

}  // namespace

VirtualEnsa::VirtualEnsa() : configuration_(factoryConfiguration()) {}

// Set Default's values (the page's settings table) as the telephone stores
// them: minutes as seconds, the value 0 as unit code 0, no code as letter 0;
// the summary alarms' inputs not used.
VirtualEnsa::Configuration VirtualEnsa::factoryConfiguration() {
    Configuration c;
    for (int n = 0; n < kItemCount; ++n) {
        const VokaraEnsaDlg::ItemIds& ids = VokaraEnsaDlg::kItems[static_cast<std::size_t>(n)];
        Item& item = c.items[static_cast<std::size_t>(n)];
        // A start text that ParseCode rejects leaves the item with a default Code.
        item.code = ParseCode(Start(ids.code)).value_or(Code{});
        // Items without a contact keep the default contact, and the continue below keeps unit code
        // and value at their defaults for items without a value.
        if (HasContact(n)) item.contact = StartNumber(ids.contact[0]);
        if (!HasValue(n)) continue;
        // ToWire converts the unit selection and the value text together; if it yields nothing,
        // both fields come from a default WireValue. The summaries are never touched in this loop,
        // so they keep SummaryInputs' defaults.
        const WireValue value = ToWire(static_cast<Unit>(StartNumber(ids.unit[0])), Start(ids.value)).value_or(WireValue{});
        item.unitCode = value.unitCode;
        item.value = value.value;
    }
    return c;
}

VirtualEnsa::Configuration VirtualEnsa::configuration() const {
    std::lock_guard lock(mutex_);
    return configuration_;
}

void VirtualEnsa::setConfiguration(const Configuration& configuration) {
    std::lock_guard lock(mutex_);
    configuration_ = configuration;
}

VirtualEnsa::Item VirtualEnsa::item(int n) const {
    std::lock_guard lock(mutex_);
    // at throws std::out_of_range for an index outside the array.
    return configuration_.items.at(static_cast<std::size_t>(n));
}

void VirtualEnsa::setItem(int n, const Item& item) {
    std::lock_guard lock(mutex_);
    configuration_.items.at(static_cast<std::size_t>(n)) = item;
}

void VirtualEnsa::setSummary(int k, SummaryInputs inputs) {
    std::lock_guard lock(mutex_);
    configuration_.summaries.at(static_cast<std::size_t>(k)) = inputs;
}

void VirtualEnsa::setSoftwareVersion(std::uint16_t reply) {
    std::lock_guard lock(mutex_);
    softwareVersion_ = reply;
}

void VirtualEnsa::setHardwareVersion(std::uint16_t reply) {
    std::lock_guard lock(mutex_);
    hardwareVersion_ = reply;
}

void VirtualEnsa::setSoftwareDate(std::uint16_t reply) {
    std::lock_guard lock(mutex_);
    softwareDate_ = reply;
}

int VirtualEnsa::closings() const {
    std::lock_guard lock(mutex_);
    return closings_;
}

bool VirtualEnsa::listensAt(std::uint32_t baud) const { return baud == kBaud; }

Reply VirtualEnsa::onFrame(const Frame& frame, const LineState&) {
    Reply reply;
    if (frame.checksumOk) {
        std::lock_guard lock(mutex_);
        reply = frame.isLong ? onLongFrame(frame) : onShortFrame(frame);
    }
    // Logged once it has taken effect: whoever waits for an unanswered frame
    // (the closing command) then sees what it did.
    log_.add(frame);
    return reply;
}

Reply VirtualEnsa::onShortFrame(const Frame& frame) {
    // Short commands carry the item or summary number in the high byte and, for writes, the new
    // setting in the low byte.
    const int n = frame.high();
    const std::uint8_t setting = frame.low();
    auto answer = [&](std::uint16_t value) { return Reply{ReplyChunk::shortFrame(frame.code, value)}; };
    auto& items = configuration_.items;
    switch (frame.code) {
        case kCmdSoftwareVersion: return answer(softwareVersion_);
        case kCmdHardwareVersion: return answer(hardwareVersion_);
        case kCmdSoftwareDate: return answer(softwareDate_);
        case kCmdReadContact:
            if (!HasContact(n)) return {};
            // Reads put the setting in the high byte and 0 in the low byte. The code is the
            // exception: its letter goes high and its number low.
            return answer(Word(items[n].contact, 0));
        case kCmdReadUnit:
            if (!HasValue(n)) return {};
            return answer(Word(items[n].unitCode, 0));
        case kCmdReadCode:
            if (n >= kItemCount) return {};
            return answer(Word(items[n].code.letter, items[n].code.number));
        case kCmdReadSummary: {
            if (n >= kSummaryCount) return {};
            const SummaryInputs& s = configuration_.summaries[n];
            return answer(Word(s.first, s.second));
        }
        case kCmdWriteContact:
            // A setting beyond the highest defined one is ignored without a reply; an accepted
            // write echoes the whole request value.
            if (!HasContact(n) || setting > kContactNc) return {};
            items[n].contact = setting;
            return answer(frame.value);
        case kCmdWriteUnit:
            if (!HasValue(n) || setting > kUnitAlarmBlocking) return {};
            items[n].unitCode = setting;
            return answer(frame.value);
        case kCmdClose:
            // The close command changes nothing and gets no reply, so only the counter and the log
            // show that it arrived.
            ++closings_;
            return {};
        default: return {};
    }
}

Reply VirtualEnsa::onLongFrame(const Frame& frame) {
    const Bytes& d = frame.data;
    if (d.empty()) return {};
    const int n = d[0];
    // Write confirmations echo the number in the high byte: item 4 is confirmed with 0x0400.
    auto confirm = [&](std::uint8_t code) { return Reply{ReplyChunk::shortFrame(code, Word(d[0], 0))}; };
    auto& items = configuration_.items;
    switch (frame.code) {
        case kCmdReadValue: {
            if (d.size() != 1 || !HasValue(n)) return {};
            const auto bytes = ValueBytes(items[n].value);
            return {ReplyChunk::longFrame(kReplyReadValue, bytes)};
        }
        case kCmdWriteValue:
            // The frame holds the item number plus four value bytes, and ValueFromBytes reads the
            // four after the first.
            if (d.size() != 5 || !HasValue(n)) return {};
            items[n].value = ValueFromBytes(std::span(d).subspan(1));
            return confirm(kReplyWriteValue);
        case kCmdWriteCode:
            if (d.size() != 3 || n >= kItemCount) return {};
            items[n].code = Code{d[1], d[2]};
            return confirm(kReplyWriteCode);
        case kCmdWriteSummary:
            // The frame holds the summary number and then two inputs, each no higher than
            // kSummarySafety. Otherwise nothing is stored and no reply is sent.
            if (d.size() != 3 || n >= kSummaryCount || d[1] > kSummarySafety || d[2] > kSummarySafety) return {};
            configuration_.summaries[n] = {d[1], d[2]};
            return confirm(kReplyWriteSummary);
        default: return {};
    }
}

}  // namespace sim
