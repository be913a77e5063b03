/*
 * Turns Intel HEX text, from a file or a built-in resource, into the page array and sends the used
 * pages to the device's bootloader. LineSplitter cuts the text into lines and hands each one to
 * ApplyHexLine, which decodes data records into WriteBytes. LoadHexFile also counts records,
 * ignored lines and damaged records into a HexLoadResult. Both loads start with ClearImage.
 * Download runs EnterBootloader, then SendPage for each used page in index order, then the finish
 * command. Throughout, OpenPort binds the port to the link and ClosePort unbinds it.
 */
#include "firmware/firmware_loader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "firmware/built_in_image.h"
#include "link/j_exception.h"
#include "link/serial_exception.h"
#include "platform/clock.h"
#include "platform/resources.h"
#include "ui/requests.h"

namespace {

// The -1 marks a non-hex character. IsDamagedRecord rejects on it, while HexToInt reads it as 0.
int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The 11-character minimum is ':' plus the count, address, type and checksum fields (1+2+4+2+2).
// Anything shorter is not taken as a record at all.
bool IsHexRecord(std::string_view line) { return line.size() > 10 && line.front() == ':'; }

// A record whose fields are not all hex digits, are cut short, or whose
// checksum does not add up. Only counted: such records are applied anyway.
bool IsDamagedRecord(std::string_view line) {
    // Trailing whitespace is trimmed first, because LineSplitter strips only CR and LF. Without
    // this, a good record followed by spaces would count as damaged.
    std::size_t end = line.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(line[end - 1]))) --end;
    line = line.substr(0, end);
    // After ':' the rest must be whole byte pairs. A 12-character line, for example, leaves 11
    // digits, an odd count, so it is damaged.
    if (line.size() < 11 || (line.size() - 1) % 2 != 0) return true;
    // Every byte from count through checksum is summed. With a correct checksum the low 8 bits of
    // the sum are zero.
    unsigned sum = 0;
    for (std::size_t i = 1; i < line.size(); i += 2) {
        const int high = DigitValue(line[i]), low = DigitValue(line[i + 1]);
        if (high < 0 || low < 0) return true;
        sum += static_cast<unsigned>(high * 16 + low);
    }
    // The length must match the count field. For count 16, the line must be 11 + 32 = 43
    // characters.
    const std::size_t count = static_cast<std::size_t>(FirmwareLoader::HexToInt(line.substr(1, 2)));
    return line.size() != 11 + 2 * count || (sum & 0xFF) != 0;
}

bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

// Cuts text into lines at CR, LF or CR LF, whatever the file uses. A record
// is at most 521 characters long, so characters past kKeep are dropped
// without changing what a line means; that bounds memory on binary input.
template <typename OnLine>
class LineSplitter {
public:
    static constexpr std::size_t kKeep = 1024;

    explicit LineSplitter(OnLine onLine) : m_onLine(std::move(onLine)) {}

    // A CR LF pair ends the line at CR. The LF then finds m_open false and emits nothing, which
    // also means empty lines are never reported.
    void Feed(std::string_view text) {
        for (char c : text) {
            if (c == '\r' || c == '\n') {
                EndLine();
            } else {
                // Characters past kKeep are dropped but still mark the line open, so an overlong
                // line is reported once, cut at 1024 characters.
                if (m_line.size() < kKeep) m_line.push_back(c);
                m_open = true;
            }
        }
    }

    // Must follow the last Feed: a final line without a line ending is reported only here.
    void Finish() { EndLine(); }

private:
    void EndLine() {
        if (m_open) m_onLine(std::string_view(m_line));
        m_line.clear();
        m_open = false;
    }

    OnLine m_onLine;
    std::string m_line;
    bool m_open = false;
};

}  // namespace

// The array starts at 128 pages (8 KB). Frames on this port are traced as bootloader protocol.
FirmwareLoader::FirmwareLoader() : m_pages(kInitialPageCount) {
    m_port.SetTraceProtocol(TraceFrame::Protocol::Bootloader);
}

FirmwareLoader::~FirmwareLoader() = default;

// Pages are erased but kept, so an array grown by an earlier image keeps its size.
void FirmwareLoader::ClearImage() {
    for (auto& page : m_pages) page.Erase();
}

// Example: address 0xFFF0 with 32 bytes is cut to 16. Address 0x430 with 48 bytes lands at page
// 16, offset 48, for 16 bytes, then at page 17, offset 0, for the other 32.
void FirmwareLoader::WriteBytes(unsigned address, std::size_t count, const std::uint8_t* data) {
    if (address >= kAddressLimit) return;
    count = std::min<std::size_t>(count, kAddressLimit - address);
    while (count != 0) {
        const std::size_t index = address / HexPage::kSize;
        const std::size_t offset = address % HexPage::kSize;
        while (m_pages.size() <= index) m_pages.resize(m_pages.size() * 2);
        const std::size_t n = std::min(count, HexPage::kSize - offset);
        HexPage& page = m_pages[index];
        std::copy_n(data, n, page.data.begin() + static_cast<std::ptrdiff_t>(offset));
        page.used = true;
        address += static_cast<unsigned>(n);
        data += n;
        count -= n;
    }
}

int FirmwareLoader::CountUsedPages() const {
    return static_cast<int>(std::count_if(m_pages.begin(), m_pages.end(),
                                          [](const HexPage& page) { return page.used; }));
}

bool FirmwareLoader::ParseHexLine(std::string_view line) { return ApplyHexLine(line) != LineEffect::NotRecord; }

FirmwareLoader::LineEffect FirmwareLoader::ApplyHexLine(std::string_view line) {
    // Fields are decoded by HexToInt, so non-hex characters read as 0 instead of rejecting the
    // line. Damage is only counted, by IsDamagedRecord in LoadHexFile.
    if (!IsHexRecord(line)) return LineEffect::NotRecord;
    const int count = HexToInt(line.substr(1, 2));
    const int address = HexToInt(line.substr(3, 4));
    const int type = HexToInt(line.substr(7, 2));
    // Extended address records are skipped like every other non-data type, so each data record is
    // placed by its 16-bit address alone. Addresses below 0x400, the bootloader's own area, are
    // never written.
    if (type != 0 || address < static_cast<int>(kFirstWritableAddress)) return LineEffect::Skipped;

    // The count comes from two hex digits, so it is at most 255 and fits the buffer. Data digits
    // past the end of the line are taken as 0.
    std::uint8_t bytes[255];
    for (int k = 0; k < count; ++k) {
        const std::size_t pos = 9 + 2 * static_cast<std::size_t>(k);
        bytes[k] = pos < line.size() ? static_cast<std::uint8_t>(HexToInt(line.substr(pos, 2))) : 0;
    }
    WriteBytes(static_cast<unsigned>(address), static_cast<std::size_t>(count), bytes);
    return LineEffect::Written;
}

// The image is cleared before the file is opened, so a failed open leaves an empty image.
HexLoadResult FirmwareLoader::LoadHexFile(const std::filesystem::path& path) {
    ClearImage();
    HexLoadResult result;

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        result.status = HexLoadResult::Status::CannotOpen;
        result.osError = errno;
        return result;
    }

    // Skipped records count in records just as written ones do. Blank lines are not counted as
    // ignored.
    auto onLine = [this, &result](std::string_view line) {
        switch (ApplyHexLine(line)) {
        case LineEffect::NotRecord:
            if (!IsBlank(line)) ++result.ignoredLines;
            return;
        case LineEffect::Written:
            ++result.dataRecords;
            break;
        case LineEffect::Skipped:
            break;
        }
        ++result.records;
        if (IsDamagedRecord(line)) ++result.damagedRecords;
    };
    LineSplitter<decltype(onLine)> splitter(onLine);

    // Reading in fixed chunks through LineSplitter bounds memory, however long the file or its
    // lines are.
    char buffer[16384];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        splitter.Feed(std::string_view(buffer, got));
    if (std::ferror(file.get())) {
        // Half an image must never reach the device.
        ClearImage();
        // The partial counts are reset as well, so only the status and errno remain.
        result = HexLoadResult{};
        result.status = HexLoadResult::Status::CannotRead;
        result.osError = errno;
        return result;
    }
    splitter.Finish();

    // A readable file with no records, including an empty one, becomes NotHex but keeps its
    // ignored-line count. Its image has no used page.
    if (result.records == 0) result.status = HexLoadResult::Status::NotHex;
    return result;
}

// Unlike LoadHexFile, this returns no counts, and lines that are not records are passed over
// silently. A missing resource also returns false, with the image already cleared.
bool FirmwareLoader::LoadBuiltInImage(int resourceId) {
    ClearImage();
    if (!FindBuiltInImage(resourceId)) return false;
    const auto text = platform::findResource(BuiltInResourceName(resourceId));
    if (!text) return false;
    auto onLine = [this](std::string_view line) { ParseHexLine(line); };
    LineSplitter<decltype(onLine)> splitter(onLine);
    splitter.Feed(*text);
    splitter.Finish();
    return true;
}

// Example: "1G" gives (1 << 4) + 0 = 16, because G counts as 0. The arithmetic is unsigned, so
// more than eight digits wrap around.
int FirmwareLoader::HexToInt(std::string_view text) {
    unsigned value = 0;
    for (char c : text) value = (value << 4) + static_cast<unsigned>(std::max(DigitValue(c), 0));
    return static_cast<int>(value);
}

// --- Bootloader download ------------------------------------------------------

void FirmwareLoader::OpenPort(std::uint32_t baud) {
    // The override is a device path. Otherwise the COM number read from LocalPortDw is opened.
    if (m_portOverride) {
        m_port.OpenPath(*m_portOverride, baud);
    } else {
        std::uint32_t number = 0;
        m_regLocalPort.ReadDword(number);
        m_port.Open(static_cast<int>(number), baud);
    }
    m_port.SetReadTimeoutsImmediate();
    m_port.SetWriteTimeoutsBlocking();
    m_link.SetPort(&m_port);
}

// The link is unbound before the port closes, so it is not left holding a closed port.
void FirmwareLoader::ClosePort() {
    m_link.SetPort(nullptr);
    m_port.Close();
}

int FirmwareLoader::Message(const std::string& text, unsigned flags) {
    return ui::MessageBox(text, {}, flags, m_pOwner);
}

bool FirmwareLoader::EnterBootloader() {
    try {
        OpenPort(kBootloaderBaud);
        // Any answer to the probe means the bootloader already runs. An exception from the link or
        // the port falls through to the reset path.
        m_link.sendCommand(kCmdBootloader, 0, 0, kProbeTimeoutMs);
        return true;  // already in the bootloader
    } catch (const JException&) {
    } catch (const CSerialException&) {
    }

    try {
        // The application listens at 9600 baud; the request goes out raw, as
        // the link would purge and wait for an answer that never comes.
        OpenPort(kResetBaud);
        // The reset frame is four bytes: the command, two zero value bytes and the short checksum
        // over those three.
        m_port.PurgeRx();
        const std::uint8_t reset[4] = {kCmdBootloader, 0x00, 0x00,
                                       DeviceLink::shortChecksum(kCmdBootloader, 0x00, 0x00)};
        m_port.Write(reset, sizeof reset);
        m_port.Flush();
        // The port is reopened at 115200 baud to meet the bootloader, and the settle delay comes
        // before the first poll.
        OpenPort(kBootloaderBaud);
        platform::sleepMs(kResetSettleMs);
        // There are up to 50 polls of 100 ms each, about five seconds in all, ending early at the
        // first non-zero answer. A timeout or port error in a poll only uses up that attempt.
        for (int attempt = 0; attempt < kPollAttempts; ++attempt) {
            try {
                if (m_link.sendCommand(kCmdBootloader, 0, 0, kPollTimeoutMs) != 0) break;
            } catch (const JException&) {
            } catch (const CSerialException&) {
            }
        }
        // Also without an answer: the page writes then fail and say so.
        return true;
    } catch (const JException&) {
    } catch (const CSerialException&) {
    }
    // Reached only when opening, purging or writing for the reset request threw.
    Message("Could not reset device", ui::MB_OK | ui::MB_ICONSTOP);
    return false;
}

// The address is page index × 64, masked to 16 bits and sent low byte first. Example: page 17
// gives 0x0440, sent as 0x40 then 0x04.
bool FirmwareLoader::SendPage(int index) {
    const HexPage& page = GetPage(index);
    const unsigned address = (static_cast<unsigned>(index) * HexPage::kSize) & 0xFFFF;
    std::uint8_t payload[2 + HexPage::kSize];
    payload[0] = static_cast<std::uint8_t>(address & 0xFF);
    payload[1] = static_cast<std::uint8_t>(address >> 8);
    std::copy(page.data.begin(), page.data.end(), payload + 2);

    // The reply's low byte must be 1. Any other value, or a JException, moves on to the next
    // attempt, while a CSerialException passes to the caller.
    for (int attempt = 1; attempt <= kPageAttempts; ++attempt) {
        if (attempt >= 3) Message("Retrying (page " + std::to_string(index) + ")", ui::MB_OK);
        try {
            m_link.sendMessage(kCmdPageWrite, payload, sizeof payload);
            if ((m_link.readShortReply(kPageTimeoutMs, kCmdPageAck) & 0xFF) == 1) return true;
        } catch (const JException&) {
        }
    }
    return false;
}

bool FirmwareLoader::Download() {
    if (!EnterBootloader()) {
        ClosePort();
        return false;
    }
    try {
        // The port is opened anew at 115200 baud, whichever path EnterBootloader took. A failure
        // here ends the download before any page is sent.
        OpenPort(kBootloaderBaud);
    } catch (const JException&) {
        Message("Could not open serial port!", ui::MB_OK | ui::MB_ICONSTOP);
        ClosePort();
        return false;
    } catch (const CSerialException&) {
        Message("Could not open serial port!", ui::MB_OK | ui::MB_ICONSTOP);
        ClosePort();
        return false;
    }

    bool written = true;
    try {
        // Unused pages are skipped, so pages 0–15 (below 0x400) and any gaps are never sent. The
        // first page that fails stops the loop, and no finish command follows.
        for (int index = 0; index < GetPageCount(); ++index) {
            if (!m_pages[static_cast<std::size_t>(index)].used) continue;
            if (!SendPage(index)) {
                written = false;
                break;
            }
            // The handler runs only after a page was acknowledged, so a progress bar counts pages
            // written, not attempts.
            if (m_onPageWritten) m_onPageWritten();
        }
    } catch (const JException&) {
        written = false;
    } catch (const CSerialException&) {
        written = false;
    }
    if (!written) {
        // The device stays in its bootloader; the next download finds it by the probe.
        ClosePort();
        Message("Download failed", ui::MB_OK | ui::MB_ICONSTOP);
        return false;
    }

    // Only an answered finish command counts as success. The port is closed on both outcomes
    // before the message box appears.
    bool finished = true;
    try {
        m_link.sendCommand(kCmdFinish, 0, 0, kFinishTimeoutMs);
    } catch (const JException&) {
        finished = false;
    } catch (const CSerialException&) {
        finished = false;
    }
    ClosePort();
    if (!finished) {
        Message("Could not complete download", ui::MB_OK | ui::MB_ICONSTOP);
        return false;
    }
    Message("Download complete!", ui::MB_OK);
    return true;
}
