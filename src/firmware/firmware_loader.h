#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "firmware/hex_load_result.h"
#include "firmware/hex_page.h"

// A firmware image held as 64-byte pages of the 16-bit program memory, read
// from an Intel HEX file or a built-in image. Only pages the image touches are
// marked used; the bootloader download sends those alone.
class FirmwareLoader {
public:
    static constexpr int kInitialPageCount = 128;          // 8 KB of program memory
    static constexpr unsigned kFirstWritableAddress = 0x400;  // the bootloader's own 1 KB
    static constexpr unsigned kAddressLimit = 0x10000;        // 16-bit program addresses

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

    // The bootloader download (EnterBootloader, SendPage, Download) joins this
    // class once the serial link is there; it sends the used pages in index order.

private:
    enum class LineEffect { NotRecord, Skipped, Written };
    LineEffect ApplyHexLine(std::string_view line);

    std::vector<HexPage> m_pages;
};
