#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "framework/setting_row.h"
#include "phones/phone_image.h"
#include "sim/frame_log.h"
#include "sim/product.h"

namespace sim {

// The Vokara Alto telephone: its 130-byte settings memory behind five short
// commands at 9600 baud, each answered with its own code:
//   1 -> 0          begin programming
//   0 -> 0          end programming
//   23 -> major << 8 | minor software version
//   2 (address) -> the memory byte
//   6 (byte << 8 | address) -> the value: the byte is stored
// Frames with a bad checksum, addresses beyond the memory and other commands
// get no answer. The Basso (VirtualBasso) is this telephone plus the alarm
// test. All members may be used from any thread while the device runs.
class VirtualAlto : public Product {
public:
    static constexpr std::uint16_t kSoftwareVersion = 0x0107;  // 1.7

    VirtualAlto();

    // The memory as it leaves the factory.
    static PhoneImage FactoryImage();

    PhoneImage image() const;
    void setImage(const PhoneImage& image);
    void setSoftwareVersion(std::uint16_t version);

    bool programming() const;
    int programmingStarts() const;
    int programmingEnds() const;

    // The frames heard, oldest first (the most recent ones, at most some ten thousands).
    std::vector<Frame> frames() const;
    void clearLog();

    bool listensAt(std::uint32_t baud) const override;
    Reply onFrame(const Frame& frame, const LineState& line) override;

protected:
    VirtualAlto(const PhoneImage& factory, std::uint16_t version);
    // A frame that is none of the memory commands (checksum good); no answer by default.
    virtual Reply onOtherFrame(const Frame& frame);
    // The factory values both models share.
    static PhoneImage::Values CommonFactoryValues();
    // The page's start values from its settings table (`rows`), `texts` over them.
    static PhoneImage::Values StartValues(std::span<const SettingRow> rows, const std::map<int, std::string>& texts);

    mutable std::mutex m_mutex;

private:
    FrameLog m_log;
    PhoneImage m_image;
    std::uint16_t m_version;
    bool m_programming = false;
    int m_starts = 0;
    int m_ends = 0;
};

}  // namespace sim
