#pragma once
#include <cstdint>
#include <optional>
#include <string>

// How the announcer pages read a device's identification answers into their
// information labels, and which answers they refuse.
class CantorIdentity {
public:
    // The parallel page talks to software 1.63 and later.
    static bool IsSupportedVersion(std::uint16_t version);
    // The "SW-type" label of a software type; nullopt for the bus software,
    // which the parallel page refuses ("SW type is K-Bus").
    static std::optional<std::string> SoftwareTypeLabel(std::uint8_t type);
    // Kilobytes of a memory chip by maker and device code; 0 for one not known.
    static std::uint32_t MemoryChipKb(std::uint8_t maker, std::uint8_t device);

    static std::string HardwareLabel(std::uint16_t hardware);  // "HW version  2.0"
    static std::string VersionLabel(std::uint16_t version);    // "SW version 2.05"
    static std::string DateLabel(std::uint16_t date);          // "SW date  06-03-14"
    static std::string MemoryLabel(std::uint32_t kb);          // "Memory size:  3072 kByte"
    static constexpr const char* kDateUnknown = "SW date unknown";
};
