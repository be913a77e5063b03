#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "sim/frame_log.h"
#include "sim/product.h"

namespace sim {

// The Vokara Duo telephone at 115200 baud: every setting by its one-byte
// parameter number (see phones/duo_protocol.h):
//   0x91 [P]            -> 17 [the stored bytes]  (digit strings: a digit per byte, 0xFF when empty)
//   0x90 [P, bytes...]  -> short 16, P            (the bytes are stored)
//   66, P << 8          -> 66, P << 8 | byte      (numbers and switches)
//   65, P << 8 | byte   -> 65, the same value     (the byte is stored)
//   37 / 38 / 40        -> software version / hardware version / software date
//   90                  -> 90, 0                  (end of a remote connection)
// A parameter number it does not hold and a frame with a bad checksum get no
// answer. Every heard frame is logged. Usable from any thread while it runs.
class VirtualDuo : public Product {
public:
    using Parameters = std::map<std::uint8_t, Bytes>;

    static constexpr std::uint16_t kSoftwareVersion = 0x0305;  // 3.05
    static constexpr std::uint16_t kHardwareVersion = 2;
    static constexpr std::uint16_t kSoftwareDate = 0x960F;     // 09-06-15

    VirtualDuo();
    // The telephone as the tests and `simulate duo` meet it: every setting
    // of the page held, most of them away from the page's defaults.
    static Parameters factoryConfiguration();
    // A digit string as the Duo stores it.
    static Bytes digits(std::string_view text);

    void set(std::uint8_t param, Bytes value);
    std::optional<Bytes> get(std::uint8_t param) const;
    Parameters parameters() const;

    std::vector<Frame> frames() const;
    void clearLog();
    int endRemoteCount() const;

    bool listensAt(std::uint32_t baud) const override;
    Reply onFrame(const Frame& frame, const LineState& line) override;

private:
    Reply answer(const Frame& frame);

    mutable std::mutex mutex_;
    Parameters parameters_;
    FrameLog log_;
    int endRemote_ = 0;
};

}  // namespace sim
