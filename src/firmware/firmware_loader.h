#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/registry_value.h"
#include "firmware/hex_load_result.h"
#include "firmware/hex_page.h"
#include "link/device_link.h"
#include "link/serial_port.h"

namespace ui {
class Dialog;
}

// A firmware image held as 64-byte pages of the 16-bit program memory, read
// from an Intel HEX file or a built-in image. Only pages the image touches are
// marked used; the bootloader download sends those alone.
//
// The download has its own port and link, opened on COM n from "LocalPortDw"
// (or on the device SetPortOverride names) at the bootloader's rates, and
// reports to the user through message boxes of the dialog layer.
class FirmwareLoader {
public:
    static constexpr int kInitialPageCount = 128;          // 8 KB of program memory
    static constexpr unsigned kFirstWritableAddress = 0x400;  // the bootloader's own 1 KB
    static constexpr unsigned kAddressLimit = 0x10000;        // 16-bit program addresses

    // Bootloader protocol.
    static constexpr std::uint32_t kBootloaderBaud = 115200;
    static constexpr std::uint32_t kResetBaud = 9600;
    static constexpr std::uint8_t kCmdBootloader = 0x7D;  // probe, reset request, wake-up poll
    static constexpr std::uint8_t kCmdFinish = 0x7E;
    static constexpr std::uint8_t kCmdPageAck = 0x7F;
    static constexpr std::uint8_t kCmdPageWrite = 0x90;
    static constexpr std::uint32_t kProbeTimeoutMs = 500;
    static constexpr std::uint32_t kPollTimeoutMs = 100;
    static constexpr int kPollAttempts = 50;
    static constexpr std::uint32_t kResetSettleMs = 15;
    static constexpr std::uint32_t kPageTimeoutMs = 100;
    static constexpr int kPageAttempts = 4;
    static constexpr std::uint32_t kFinishTimeoutMs = 1500;

    FirmwareLoader();
    virtual ~FirmwareLoader();
    FirmwareLoader(const FirmwareLoader&) = delete;
    FirmwareLoader& operator=(const FirmwareLoader&) = delete;

    // Marks every page unused and erases it to 0xFF, so no byte of an earlier
    // image can ride along with the next one.
    void ClearImage();

    // Stores count bytes from address on, growing the page array by doubling.
    // Bytes at 0x10000 and beyond are dropped: their page address would wrap
    // to the bootloader's page 0.
    void WriteBytes(unsigned address, std::size_t count, const std::uint8_t* data);

    int CountUsedPages() const;

    // Applies one line of Intel HEX text: data records at 0x400 and above only;
    // every other record type and lower addresses change nothing, checksums are
    // not checked. Returns whether the line is a HEX record at all (begins with
    // ':' and is longer than 10 characters).
    bool ParseHexLine(std::string_view line);

    // ClearImage, then every line of the file, however long.
    HexLoadResult LoadHexFile(const std::filesystem::path& path);

    // ClearImage, then every line of the built-in image with that resource id.
    // False (and an empty image) for an id that is not in the built-in table.
    bool LoadBuiltInImage(int resourceId);

    // Hexadecimal digits to a number; any other character counts as digit 0.
    static int HexToInt(std::string_view text);

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    const HexPage& GetPage(int index) const { return m_pages.at(static_cast<std::size_t>(index)); }

    // --- Bootloader download ------------------------------------------------

    // Brings the device into its bootloader: the probe at 115200 baud; if it
    // gets no answer, the reset request at 9600 baud and the wake-up poll.
    // False (after "Could not reset device") only when the port could not be
    // opened or written for the reset request.
    bool EnterBootloader();
    // Writes one page (port open at 115200): up to four attempts, "Retrying
    // (page %d)" before the third and the fourth. Errors of the port pass out.
    bool SendPage(int index);
    // EnterBootloader, every used page in index order, the finish command;
    // shows the outcome in a message box and closes the port. True when the
    // finish command was answered.
    bool Download();

    // Called after each page written (the firmware page steps its progress bar).
    void SetPageWrittenHandler(std::function<void()> handler) { m_onPageWritten = std::move(handler); }
    // The device to open instead of COM n from "LocalPortDw" (the CLI's --port); nullopt: the stored port.
    void SetPortOverride(std::optional<std::string> devicePath) { m_portOverride = std::move(devicePath); }
    const std::optional<std::string>& GetPortOverride() const { return m_portOverride; }
    // The window the message boxes belong to; may be null.
    void SetOwner(ui::Dialog* owner) { m_pOwner = owner; }

private:
    enum class LineEffect { NotRecord, Skipped, Written };
    LineEffect ApplyHexLine(std::string_view line);

    // The opening sequence at baud, the link bound to the port. Throws
    // CSerialException (the port) or JException (no port is chosen).
    void OpenPort(std::uint32_t baud);
    void ClosePort();
    int Message(const std::string& text, unsigned flags);

    std::vector<HexPage> m_pages;

    CRegistryValue m_regLocalPort{"LocalPortDw", CRegistryValue::Type::Dword};
    CSerialPort m_port;
    DeviceLink m_link;
    std::optional<std::string> m_portOverride;
    std::function<void()> m_onPageWritten;
    ui::Dialog* m_pOwner = nullptr;
};
