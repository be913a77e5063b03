#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "announcers/config_block.h"
#include "sim/frame_log.h"
#include "sim/product.h"
#include "sim/sound_memory.h"

namespace sim {

// A Cantor announcer at 115200 baud, parallel or bus model: the
// identification commands (0x25 version, 0x26 hardware, 0x27 software type,
// 0x28 date), its memory chips (0x8D), the 200-byte configuration block
// (0x8A read, 0x8B write) and a sound memory of M bytes (M = the chips'
// size) behind the sound commands, with a few factory sounds. The bus model
// also hears 0x7D after a write (logged, not answered). Frames with a bad
// checksum get no answer; every frame is logged.
//
// Options (`simulate cantor --NAME VALUE`): --version 2.05, --type N,
// --hardware 2.0, --date Y-MM-DD (year digit), --chips BF:41,BF:8E,
// --memory BYTES (M, the sound memory and the block's bytes 10..13),
// --config present|absent.
class VirtualCantor : public Product {
public:
    enum class Model { kParallel, kBus };
    static constexpr std::uint16_t kDefaultVersion = 0x0205;
    static constexpr std::uint16_t kDefaultBusVersion = 0x0203;
    static constexpr std::uint16_t kDefaultDate = 0x630E;  // 6-03-14
    static constexpr std::array<std::uint8_t, 4> kDefaultChips{0xBF, 0x41, 0xBF, 0x41};  // 2 x 2048 kByte
    // The factory sounds: floor 1, floor 2 and fixed message 1.
    static constexpr std::array<std::uint8_t, 3> kFactorySlots{8, 9, 0};

    explicit VirtualCantor(Model model = Model::kParallel);
    // The product table's factories.
    static std::unique_ptr<Product> makeParallel();
    static std::unique_ptr<Product> makeBus();

    bool setOption(std::string_view name, std::string_view value) override;
    bool listensAt(std::uint32_t baud) const override;
    Reply onFrame(const Frame& frame, const LineState& line) override;

    // As from the factory again (the options undone); the log cleared.
    void reset();
    void setVersion(std::uint16_t version);
    void setSoftwareType(std::uint8_t type);
    void setHardware(std::uint16_t hardware);
    void setDate(std::uint16_t date);
    void setChips(std::array<std::uint8_t, 4> chips);
    // A sound memory of `size` bytes, laid out as from the factory.
    void setMemorySize(std::uint32_t size);
    // An announcer that was never configured: block byte 0 is not 0x65 (M
    // stays in bytes 10..13).
    void setConfigPresent(bool present);

    ConfigBlock config() const;
    void setConfig(const ConfigBlock& block);
    SoundMemory& memory() { return *memory_; }
    std::vector<Frame> frames() const { return log_.frames(); }
    const FrameLog& log() const { return log_; }

    // The factory block of a model for a memory of `size` bytes and `sounds` sounds.
    static ConfigBlock factoryConfig(Model model, std::uint32_t size, std::uint8_t sounds);
    // The companded samples of factory sound i (8 kHz, about a second).
    static std::vector<std::uint8_t> factorySound(int i);

private:
    void loadFactory();

    const Model model_;
    mutable std::mutex mutex_;
    std::uint16_t version_;
    std::uint8_t type_;
    std::uint16_t hardware_ = 0x0200;
    std::uint16_t date_ = kDefaultDate;
    std::array<std::uint8_t, 4> chips_ = kDefaultChips;
    std::uint32_t memorySize_;
    bool configPresent_ = true;
    ConfigBlock config_;
    std::unique_ptr<SoundMemory> memory_;
    FrameLog log_;
};

}  // namespace sim
