/*
 * Simulates the Cantor announcer for the simulator's product table. Options and setters change the
 * identity, chips, memory size or presence of a configuration, and most of them rebuild the
 * factory state through loadFactory. onFrame answers the protocol from that state. Sound commands
 * go to the SoundMemory and the rest to the identification values, chips and block. Every setter
 * and the non-sound part of onFrame hold mutex_, so options may change while frames arrive.
 */
#include "announcers/virtual_cantor.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "announcers/cantor_bus_data.h"
#include "announcers/cantor_identity.h"
#include "announcers/cantor_input_code.h"
#include "announcers/cantor_protocol.h"
#include "sim/option_value.h"
#include "sound/device_companding.h"
#include "sound/sound_clip.h"

namespace sim {
namespace {

// One factory tone; kTones[i] belongs to kFactorySlots[i], and name is the clip name placed in the
// index.
struct Tone {
    const char* name;
    double hz;
    double secondHz;  // a gong falls to it halfway
    int ms;
};
constexpr Tone kTones[] = {{"floor 1.wav", 440, 440, 1000}, {"floor 2.wav", 523.25, 523.25, 1000},
                           {"gong.wav", 659.25, 440, 1200}};
constexpr std::uint32_t kRate = 8000;

// M in bytes is the sum of both chips' kilobyte sizes times 1024.
std::uint32_t chipsSize(const std::array<std::uint8_t, 4>& chips) {
    return 1024 * (CantorIdentity::MemoryChipKb(chips[0], chips[1]) + CantorIdentity::MemoryChipKb(chips[2], chips[3]));
}

// Throws invalid_argument naming the option, what it takes and the rejected value.
[[noreturn]] void refuse(std::string_view option, const char* takes, std::string_view value) {
    throw std::invalid_argument("--" + std::string(option) + " takes " + takes + ", not \"" + std::string(value) + "\"");
}

// Parses two hex digits; ok only stays true, so a single bad byte fails the whole chips value, and
// empty text is refused even if parsing succeeds.
std::uint8_t hexByte(std::string_view text, bool& ok) {
    const auto v = parseNumber("0x" + std::string(text), 0xFF);
    ok = ok && v.has_value() && !text.empty();
    return static_cast<std::uint8_t>(v.value_or(0));
}

}  // namespace

// version_, type_ and memorySize_ must be set before loadFactory, which sizes the memory and
// writes M into the block.
VirtualCantor::VirtualCantor(Model model)
    : model_(model),
      version_(model == Model::kBus ? kDefaultBusVersion : kDefaultVersion),
      type_(model == Model::kBus ? cantor::kTypeKBus : cantor::kTypeCantor),
      memorySize_(chipsSize(kDefaultChips)) {
    loadFactory();
}

std::unique_ptr<Product> VirtualCantor::makeParallel() { return std::make_unique<VirtualCantor>(Model::kParallel); }

std::unique_ptr<Product> VirtualCantor::makeBus() { return std::make_unique<VirtualCantor>(Model::kBus); }

std::vector<std::uint8_t> VirtualCantor::factorySound(int i) {
    const Tone& t = kTones[i];
    // Samples at 8 kHz: the floor tones give 8000 samples, and the gong's 1200 ms gives 9600.
    const std::uint32_t count = kRate * t.ms / 1000;
    std::vector<std::uint8_t> codes(count);
    double phase = 0;
    for (std::uint32_t n = 0; n < count; ++n) {
        // The gong changes from 659.25 Hz to 440 Hz at sample 4800; the floor tones use the same
        // frequency twice, so they do not change.
        const double hz = n < count / 2 ? t.hz : t.secondHz;
        phase += 2 * M_PI * hz / kRate;
        // Soft start and a decay, so the tone neither clicks nor stops dead.
        const double envelope = std::min(1.0, n / 200.0) * (1.0 - static_cast<double>(n) / count);
        codes[n] = sound::EncodeSample(static_cast<std::int16_t>(14000 * envelope * std::sin(phase)));
    }
    return codes;
}

ConfigBlock VirtualCantor::factoryConfig(Model model, std::uint32_t size, std::uint8_t sounds) {
    ConfigBlock block;
    block.bytes[cantor::kOffPresent] = cantor::kConfigPresent;
    std::uint8_t inputs = 0;
    if (model == Model::kBus) {
        CantorBusData data;
        data.labels[0].assign(1, 'P');  // not = "P": g++ 12 -O3 warns of an impossible overlap
        for (int f = 1; f < 12; ++f) data.labels[f] = std::to_string(f);
        // The bus model's RS messages get pairs 10+m and m%4+1, for example message 5 gets 15 and
        // 2.
        for (int m = 0; m < CantorBusData::kRsMessages; ++m)
            data.rs[m] = {static_cast<std::uint8_t>(10 + m), static_cast<std::uint8_t>(m % 4 + 1)};
        data.StoreTo(block);
        block.bytes[cantor::kOffTrigger1] = block.bytes[cantor::kOffTrigger2] = 40;
        block.bytes[cantor::kOffTrigger1 + 1] = block.bytes[cantor::kOffTrigger2 + 1] = 1;
    } else {
        block.bytes[cantor::kOffModel1] = CantorInputCode::kBinary;
        block.bytes[cantor::kOffModel2] = 0;
        inputs = CantorInputCode::InputCount(CantorInputCode::kBinary, 12);
    }
    // The second argument is the same address that loadFactory passes to placeSound as indexBase;
    // the final inputs stay 0 for the bus model.
    block.SetSharedBytes(sounds, size - SoundMemory::kIndexSize - 4, inputs, size);
    return block;
}

void VirtualCantor::loadFactory() {
    // A fresh SoundMemory replaces the old one, so every option that rebuilds the factory state
    // also drops any sounds written since.
    memory_ = std::make_unique<SoundMemory>(memorySize_);
    // A memory too small for its index keeps no sounds.
    const bool room = memorySize_ >= cantor::kSmallestMemory + 3 * 12000;
    if (room) {
        const std::uint32_t indexBase = memorySize_ - SoundMemory::kIndexSize - 4;
        std::uint32_t address = 0;
        // Sounds lie back to back from address 0, each taking 32 bytes plus its samples: floor 1
        // at 0, floor 2 at 8032, the gong at 16064.
        for (int i = 0; i < static_cast<int>(kFactorySlots.size()); ++i) {
            const auto codes = factorySound(i);
            memory_->placeSound(indexBase, kFactorySlots[i], address, SoundClip::kFormat8k16Bit,
                                SoundClip::kDefaultAttribute, kTones[i].name, codes);
            address += static_cast<std::uint32_t>(32 + codes.size());
        }
    }
    // With no room the block reports zero sounds, which matches the empty memory.
    config_ = factoryConfig(model_, memorySize_, room ? static_cast<std::uint8_t>(kFactorySlots.size()) : 0);
    // An absent configuration is a block of 0xFF throughout except M, which is saved first and
    // written back.
    if (!configPresent_) {
        const std::uint32_t m = config_.GetMemorySize();
        config_.bytes.fill(0xFF);
        config_.Set32(cantor::kOffMemorySize, m);
    }
}

// loadFactory runs under this lock; it takes no lock itself, so callers must hold one.
void VirtualCantor::reset() {
    std::lock_guard lock(mutex_);
    version_ = model_ == Model::kBus ? kDefaultBusVersion : kDefaultVersion;
    type_ = model_ == Model::kBus ? cantor::kTypeKBus : cantor::kTypeCantor;
    hardware_ = cantor::kHardware;
    date_ = kDefaultDate;
    chips_ = kDefaultChips;
    memorySize_ = chipsSize(kDefaultChips);
    configPresent_ = true;
    loadFactory();
    log_.clear();
}

// Unknown names return false; known names with bad values throw through refuse rather than
// returning false.
bool VirtualCantor::setOption(std::string_view name, std::string_view value) {
    if (name == "version" || name == "hardware") {
        const auto v = parseVersion(value);
        if (!v) refuse(name, "a version such as 2.05 (major.minor) or 0x0205", value);
        name == "version" ? setVersion(*v) : setHardware(*v);
    } else if (name == "type") {
        const auto v = parseNumber(value, 0xFF);
        if (!v) refuse(name, "a software type from 0 to 255 (1 Cantor, 5 K-Bus)", value);
        setSoftwareType(static_cast<std::uint8_t>(*v));
    } else if (name == "date") {
        const auto first = value.find('-');
        // If there is no first dash, searching again from npos finds nothing and the value is
        // refused.
        const auto second = value.find('-', first == std::string_view::npos ? first : first + 1);
        std::optional<std::uint32_t> y, m, d;
        if (second != std::string_view::npos) {
            y = parseNumber(value.substr(0, first), 15);
            m = parseNumber(value.substr(first + 1, second - first - 1), 15);
            d = parseNumber(value.substr(second + 1), 0xFF);
        }
        if (!y || !m || !d) refuse(name, "a date Y-MM-DD with one year digit, such as 6-03-14", value);
        // For example "6-03-14" gives 6<<12 | 3<<8 | 14 = 0x630E, which is kDefaultDate.
        setDate(static_cast<std::uint16_t>(*y << 12 | *m << 8 | *d));
    } else if (name == "chips") {
        // The layout is fixed: "BF:41,BF:8E" has 11 characters, and the bytes start at offsets 0,
        // 3, 6 and 9.
        bool ok = value.size() == 11 && value[2] == ':' && value[5] == ',' && value[8] == ':';
        std::array<std::uint8_t, 4> chips{};
        for (int i = 0; ok && i < 4; ++i) chips[i] = hexByte(value.substr(3 * i, 2), ok);
        if (!ok) refuse(name, "two chips as maker:device in hex, such as BF:41,BF:8E", value);
        setChips(chips);
    } else if (name == "memory") {
        const auto v = parseNumber(value, 0xFFFFFFFF);
        // Zero is refused here; other sizes go to setMemorySize, which takes them without a
        // further check.
        if (!v || *v == 0) refuse(name, "the sound memory's size in bytes, such as 4194304", value);
        setMemorySize(*v);
    } else if (name == "config") {
        if (value != "present" && value != "absent") refuse(name, "present or absent", value);
        setConfigPresent(value == "present");
    } else {
        return false;
    }
    return true;
}

void VirtualCantor::setVersion(std::uint16_t version) {
    std::lock_guard lock(mutex_);
    version_ = version;
}

void VirtualCantor::setSoftwareType(std::uint8_t type) {
    std::lock_guard lock(mutex_);
    type_ = type;
}

void VirtualCantor::setHardware(std::uint16_t hardware) {
    std::lock_guard lock(mutex_);
    hardware_ = hardware;
}

void VirtualCantor::setDate(std::uint16_t date) {
    std::lock_guard lock(mutex_);
    date_ = date;
}

void VirtualCantor::setChips(std::array<std::uint8_t, 4> chips) {
    std::lock_guard lock(mutex_);
    chips_ = chips;
    const std::uint32_t size = chipsSize(chips);
    // Chips smaller than kSmallestMemory are still reported by 0x8D, but M and the memory keep
    // their previous layout.
    if (size >= cantor::kSmallestMemory) {
        memorySize_ = size;
        loadFactory();
    }
}

void VirtualCantor::setMemorySize(std::uint32_t size) {
    std::lock_guard lock(mutex_);
    memorySize_ = size;
    loadFactory();
}

void VirtualCantor::setConfigPresent(bool present) {
    std::lock_guard lock(mutex_);
    configPresent_ = present;
    loadFactory();
}

ConfigBlock VirtualCantor::config() const {
    std::lock_guard lock(mutex_);
    return config_;
}

void VirtualCantor::setConfig(const ConfigBlock& block) {
    std::lock_guard lock(mutex_);
    config_ = block;
}

bool VirtualCantor::listensAt(std::uint32_t baud) const { return baud == cantor::kBaud; }

Reply VirtualCantor::onFrame(const Frame& frame, const LineState&) {
    // Logs the frame when onFrame returns, so frames that get no answer or a bad checksum are
    // logged too.
    const FrameLog::AddOnReturn logged(log_, frame);
    // The sound memory gets the frame first, before the checksum check and without taking mutex_.
    if (auto reply = memory_->answer(frame)) return *reply;
    if (!frame.checksumOk) return {};
    std::lock_guard lock(mutex_);
    if (!frame.isLong) {
        switch (frame.code) {
            case cantor::kCmdVersion: return {ReplyChunk::shortFrame(frame.code, version_)};
            case cantor::kCmdHardware: return {ReplyChunk::shortFrame(frame.code, hardware_)};
            case cantor::kCmdSoftwareType: return {ReplyChunk::shortFrame(frame.code, type_)};
            case cantor::kCmdDate: return {ReplyChunk::shortFrame(frame.code, date_)};
            default: return {};
        }
    }
    const Bytes& d = frame.data;
    switch (frame.code) {
        case cantor::kCmdReadConfig: {
            if (d.size() != 5) return {};
            // The address arrives big-endian in four bytes and d[4] is the length.
            const std::uint32_t address = std::uint32_t{d[0]} << 24 | std::uint32_t{d[1]} << 16 | d[2] << 8 | d[3];
            // Bytes past the block read as 0xFF, so address 198 with length 4 returns bytes 198
            // and 199 of the block when it is 200 bytes, then two 0xFF.
            Bytes data(d[4], 0xFF);
            for (std::uint32_t i = 0; i < data.size(); ++i)
                if (address + i < cantor::kConfigSize) data[i] = config_.bytes[address + i];
            // The reply code is the command with its top bit cleared.
            return {ReplyChunk::longFrame(cantor::kCmdReadConfig & 0x7F, data)};
        }
        case cantor::kCmdWriteConfig: {
            // The address is a single byte, the count is at most kConfigPiece, and the frame must
            // hold exactly that many bytes.
            if (d.size() < 2 || d[1] > cantor::kConfigPiece || d.size() != 2u + d[1]) return {};
            for (std::uint32_t i = 0; i < d[1]; ++i)
                if (d[0] + i < cantor::kConfigSize) config_.bytes[d[0] + i] = d[2 + i];
            return {ReplyChunk::shortFrame(cantor::kCmdWriteConfig & 0x7F, 0)};
        }
        case cantor::kCmdMemoryChips:
            return {ReplyChunk::longFrame(cantor::kCmdMemoryChips & 0x7F, chips_)};
        default: return {};
    }
}

}  // namespace sim
