#pragma once
#include <cstdint>
#include <mutex>

#include "phones/corno_protocol.h"
#include "sim/parameter_store_product.h"

namespace sim {

// The Vokara Corno telephone: a parameter store (0x91 read, 0x90 write) with
// a value for every parameter of the Corno page and its SMS page, behind the
// telephone's own short commands:
//   27 (0x1B) -> device type << 8 | hardware revision   (type 12: a Corno)
//   23 (0x17) -> software major << 8 | minor
//   1         -> 1, value 0: begin programming
//   0         -> 0, value 0: end programming
// at 9600 baud. Other short commands get no answer.
class VirtualCorno : public ParameterStoreProduct {
public:
    static constexpr std::uint8_t kDeviceType = corno::kDeviceType;
    static constexpr std::uint32_t kBaud = corno::kBaud;
    static constexpr std::uint8_t kHardwareRevision = 3;
    static constexpr std::uint16_t kSoftwareVersion = 0x0207;  // 2.07

    // The telephone as it leaves the factory.
    VirtualCorno();
    static Parameters factoryConfiguration();

    // Another product (type), or another build of the Corno.
    void setIdentity(std::uint8_t deviceType, std::uint8_t hardwareRevision);
    void setSoftwareVersion(std::uint16_t version);

    // Between begin and end programming.
    bool programming() const;
    int programmingStarts() const;
    int programmingEnds() const;

protected:
    Reply onOtherFrame(const Frame& frame, const LineState& line) override;

private:
    mutable std::mutex mutex_;
    std::uint8_t deviceType_ = kDeviceType;
    std::uint8_t hardwareRevision_ = kHardwareRevision;
    std::uint16_t softwareVersion_ = kSoftwareVersion;
    bool programming_ = false;
    int starts_ = 0;
    int ends_ = 0;
};

}  // namespace sim
