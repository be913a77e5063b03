/*
 * Simulates a floor display's memory behind the display commands. onFrame answers checksummed
 * short frames from a memory of kMemorySize bytes and a current address, and passes every other
 * frame to onOtherFrame for subclasses. One mutex guards identification, firmware, rate, address
 * and memory, so the option setters and test accessors can run beside the line thread.
 */
#include "displays/virtual_display.h"

#include <stdexcept>
#include <string>

#include "displays/pavo_codec.h"
#include "displays/pavo_protocol.h"
#include "sim/option_value.h"

namespace sim {

VirtualDisplay::VirtualDisplay(std::uint16_t identification, std::uint16_t firmware, std::uint32_t baud)
    : identification_(identification), firmware_(firmware), baud_(baud) {
    // Every address reads 0xFF until a subclass's factory load writes it, so unwritten addresses
    // look the same as those past the end.
    memory_.fill(0xFF);  // an erased EEPROM
}

void VirtualDisplay::setIdentification(std::uint16_t identification) {
    std::lock_guard lock(mutex_);
    identification_ = identification;
}

void VirtualDisplay::setFirmware(std::uint16_t firmware) {
    std::lock_guard lock(mutex_);
    firmware_ = firmware;
}

std::uint16_t VirtualDisplay::identification() const {
    std::lock_guard lock(mutex_);
    return identification_;
}

std::uint16_t VirtualDisplay::firmware() const {
    std::lock_guard lock(mutex_);
    return firmware_;
}

std::uint16_t VirtualDisplay::parseFirmware(std::string_view text) {
    const auto version = parseVersion(text);
    if (!version)
        throw std::invalid_argument("--firmware takes a version such as 2.20 (major.minor) or 0x0214, not \"" +
                                    std::string(text) + "\"");
    return *version;
}

bool VirtualDisplay::setOption(std::string_view name, std::string_view value) {
    // Only the firmware option belongs here. False tells the caller the name is unhandled, and a
    // bad value throws before firmware_ changes.
    if (name != "firmware") return false;
    setFirmware(parseFirmware(value));
    return true;
}

std::uint8_t VirtualDisplay::byte(std::uint16_t address) const {
    std::lock_guard lock(mutex_);
    return address < kMemorySize ? memory_[address] : 0xFF;
}

void VirtualDisplay::setByte(std::uint16_t address, std::uint8_t value) {
    std::lock_guard lock(mutex_);
    if (address < kMemorySize) memory_[address] = value;
}

void VirtualDisplay::storeDisplayData(const CPavoCodec& codec) {
    // Each codec write keeps only its low byte, and setByte drops any write past kMemorySize.
    for (const auto& w : codec.MemoryWrites()) setByte(w.address, static_cast<std::uint8_t>(w.value));
}

std::vector<Frame> VirtualDisplay::frames() const { return log_.frames(); }

void VirtualDisplay::clearLog() { log_.clear(); }

bool VirtualDisplay::listensAt(std::uint32_t baud) const {
    std::lock_guard lock(mutex_);
    return baud == baud_;
}

Reply VirtualDisplay::onFrame(const Frame& frame, const LineState& line) {
    // logged lives for the whole call, so it covers every path, including a bad checksum and the
    // onOtherFrame branch.
    const FrameLog::AddOnReturn logged(log_, frame);
    {
        std::lock_guard lock(mutex_);
        if (!frame.checksumOk) return {};
        if (!frame.isLong) {
            switch (frame.code) {
                case pavo::kCmdBegin:
                    return {ReplyChunk::shortFrame(frame.code, 0)};
                case pavo::kCmdReadByte:
                    return {ReplyChunk::shortFrame(frame.code, frame.value < kMemorySize ? memory_[frame.value] : 0xFF)};
                case pavo::kCmdSetAddress:
                    // The address stays until the next kCmdSetAddress; reads and writes never move
                    // it. For example, 0x29 100 then 0x23 0x41 stores 0x41 at 100, and a second
                    // 0x23 overwrites 100 again.
                    address_ = frame.value;
                    return {ReplyChunk::shortFrame(frame.code, frame.value)};
                case pavo::kCmdWriteByte:
                    if (address_ < kMemorySize) memory_[address_] = frame.low();
                    return {ReplyChunk::shortFrame(frame.code, frame.value)};
                case pavo::kCmdVersion:
                    return {ReplyChunk::shortFrame(frame.code, firmware_)};
                case pavo::kCmdIdentify:
                    return {ReplyChunk::shortFrame(frame.code, identification_)};
                default:
                    break;
            }
        }
    }
    // The lock is released first because std::mutex is not recursive: an override that calls byte
    // or setByte would otherwise deadlock.
    return onOtherFrame(frame, line);
}

Reply VirtualDisplay::onOtherFrame(const Frame&, const LineState&) { return {}; }

}  // namespace sim
