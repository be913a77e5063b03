/*
 * Checks how FirmwareLoader turns Intel HEX text into an image of 64-byte pages, one line at a
 * time through ParseHexLine or a whole file through LoadHexFile, and how it reports unreadable or
 * damaged input. Helpers build HEX text with testsupport::HexRecord, read bytes back by splitting
 * an address into page index and offset, and list the pages marked used. The tests pin the
 * loader's rules: records starting below 0x400 are dropped, only 16-bit addresses count, the page
 * array starts at 128 pages and grows by doubling, erased bytes read 0xFF, and each file load
 * starts from a cleared image.
 */
#include "firmware/firmware_loader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/hex_record.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Record(type, address, data) yields one HEX line without a line end; callers append their own.
const auto Record = testsupport::HexRecord;

// Deterministic bytes from a linear congruential step: the same seed always gives the same
// sequence, so expected data can be rebuilt, as the long-record case does with Pattern(255, 7).
Bytes Pattern(std::size_t n, unsigned seed) {
    Bytes out(n);
    unsigned x = seed;
    for (auto& b : out) {
        x = x * 1103515245u + 12345u;
        // Each byte is bits 16 to 23 of the state, since the cast keeps only the low 8 bits of x
        // >> 16.
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return out;
}

// What `objcopy -I binary -O ihex --change-addresses` writes: 16-byte data
// records, a start address record, the end record, CR LF line ends.
std::string HexOfBinary(const Bytes& data, unsigned start, std::size_t perRecord = 16,
                        const char* eol = "\r\n") {
    std::string text;
    // perRecord need not divide the size; the last record takes the remainder, e.g. 3000 bytes at
    // 255 per record gives eleven full records and one of 195.
    for (std::size_t off = 0; off < data.size(); off += perRecord) {
        const std::size_t n = std::min(perRecord, data.size() - off);
        text += Record(0, static_cast<unsigned>(start + off), Bytes(data.begin() + off, data.begin() + off + n));
        text += eol;
    }
    // Type 3 start address record with start as its offset; ParseHexLine writes nothing for it, as
    // the start-address line case shows.
    text += Record(3, 0, {0, 0, static_cast<std::uint8_t>(start >> 8), static_cast<std::uint8_t>(start)}) + eol;
    text += Record(1, 0, {}) + eol;
    return text;
}

// Indices of pages whose used flag is set, in ascending order, to compare with expected page
// lists.
std::vector<int> UsedPages(const FirmwareLoader& loader) {
    std::vector<int> used;
    for (int i = 0; i < loader.GetPageCount(); ++i)
        if (loader.GetPage(i).used) used.push_back(i);
    return used;
}

std::uint8_t ByteAt(const FirmwareLoader& loader, unsigned address) {
    // Pages hold 64 bytes: address 0x7F8 is page 31, offset 56.
    return loader.GetPage(static_cast<int>(address / 64)).data[address % 64];
}

Bytes BytesAt(const FirmwareLoader& loader, unsigned address, std::size_t n) {
    Bytes out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(ByteAt(loader, static_cast<unsigned>(address + i)));
    return out;
}

std::filesystem::path WriteFile(const testsupport::TempDir& dir, const std::string& name, const std::string& text) {
    const auto path = dir.path() / name;
    // Binary mode writes the text unchanged, so CR, LF and CR LF files really differ on disk.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Non-hex characters count as digit 0 instead of ending the number: "1G" reads as 0x10, and the
// empty string gives 0.
TEST(HexToInt, DigitsOfEitherCaseAndZeroForOthers) {
    EXPECT_EQ(FirmwareLoader::HexToInt(""), 0);
    EXPECT_EQ(FirmwareLoader::HexToInt("0400"), 0x400);
    EXPECT_EQ(FirmwareLoader::HexToInt("aBcD"), 0xABCD);
    EXPECT_EQ(FirmwareLoader::HexToInt("1G"), 0x10);
    EXPECT_EQ(FirmwareLoader::HexToInt("Z9"), 0x09);
}

// One ParseHexLine scenario: lines fed in order to a fresh loader, the pages they must mark used,
// and the bytes expected from checkAddress on; an empty expected skips the byte check.
struct LineCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<int> usedPages;
    unsigned checkAddress = 0;
    Bytes expected;  // bytes from checkAddress on
};

const Bytes kSixteen{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                     0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F};

std::vector<LineCase> LineCases() {
    std::string badChecksum = Record(0, 0x500, {1, 2, 3});
    // Overwrite the two checksum digits at the end of the line so the checksum no longer matches.
    badChecksum.replace(badChecksum.size() - 2, 2, "00");
    Bytes thirtyTwo = kSixteen;
    thirtyTwo.insert(thirtyTwo.end(), kSixteen.begin(), kSixteen.end());
    // Page numbers are address / 64: 0x400 is page 16, 0x500 page 20, 0x7F8..0x807 spans 31 and
    // 32, and 255 bytes from 0x1000 end at 0x10FE on page 67. In the missing-data row the trailing
    // 0xFF shows exactly the four counted bytes are written.
    return {
        {"first writable address", {Record(0, 0x400, kSixteen)}, {16}, 0x400, kSixteen},
        {"lower case digits", {":02040a00abcd76"}, {16}, 0x40A, {0xAB, 0xCD}},
        {"record starting below 0x400 is dropped whole", {Record(0, 0x3F0, thirtyTwo)}, {}, 0, {}},
        {"data record at 0 dropped", {Record(0, 0x0000, kSixteen)}, {}, 0, {}},
        {"record across a page boundary", {Record(0, 0x7F8, kSixteen)}, {31, 32}, 0x7F8, kSixteen},
        {"end of file", {":00000001FF"}, {}, 0, {}},
        {"extended linear address", {":020000040000FA"}, {}, 0, {}},
        {"extended segment address", {Record(2, 0, {0x10, 0x00})}, {}, 0, {}},
        {"start address records", {Record(3, 0, {0, 0, 4, 0}), Record(5, 0, {0, 0, 4, 0})}, {}, 0, {}},
        {"unknown record type at a writable address", {Record(7, 0x400, kSixteen)}, {}, 0, {}},
        {"extended address ignored: configuration words land below 0x400",
         {":020000040030CA", Record(0, 0x0000, {0xFF, 0x22, 0x0F, 0x0E})}, {}, 0, {}},
        {"extended address ignored: data placed by its 16-bit address",
         {":020000040001F9", Record(0, 0x0400, {0xAA})}, {16}, 0x400, {0xAA}},
        {"wrong checksum still stored", {badChecksum}, {20}, 0x500, {1, 2, 3}},
        {"ten characters are no record", {":010400001"}, {}, 0, {}},
        {"no leading colon", {std::string(" ").append(Record(0, 0x400, kSixteen)), Record(0, 0x400, kSixteen).substr(1)}, {}, 0, {}},
        {"non-hex data characters count as 0", {":0304000012ZZ4G00"}, {16}, 0x400, {0x12, 0x00, 0x40}},
        {"missing data characters give 0", {":04040000AABB"}, {16}, 0x400, {0xAA, 0xBB, 0x00, 0x00, 0xFF}},
        {"long record read whole",
         {Record(0, 0x1000, Pattern(255, 7))}, {64, 65, 66, 67}, 0x1000, Pattern(255, 7)},
    };
}

TEST(ParseHexLine, RecordsAndThePagesTheyWrite) {
    // Each case gets a new loader, so growth never carries over; all cases stay inside the initial
    // 128 pages (8 KiB).
    for (const auto& c : LineCases()) {
        SCOPED_TRACE(c.name);
        FirmwareLoader loader;
        for (const auto& line : c.lines) loader.ParseHexLine(line);
        EXPECT_EQ(UsedPages(loader), c.usedPages);
        EXPECT_EQ(loader.GetPageCount(), 128);
        if (!c.expected.empty()) {
            EXPECT_EQ(BytesAt(loader, c.checkAddress, c.expected.size()), c.expected);
        }
    }
}

TEST(ParseHexLine, EveryPrefixOfARecordIsSafe) {
    // A 255-byte record at 0xFF80 runs past 0xFFFF; every truncation of it must parse without
    // fault, and the result depends only on length: true once the prefix is longer than ten
    // characters.
    const std::string line = Record(0, 0xFF80, Pattern(255, 3));
    for (std::size_t n = 0; n <= line.size(); ++n) {
        FirmwareLoader loader;
        EXPECT_EQ(loader.ParseHexLine(line.substr(0, n)), n > 10) << n;
    }
}

TEST(WriteBytes, ArrayDoublesAndNeverWrapsPastSixteenBits) {
    FirmwareLoader loader;
    // 0x2000 is page 128, one past the initial 128, so the array doubles to 256; 0xFFC0 is page
    // 1023, needing 1024 pages.
    loader.ParseHexLine(Record(0, 0x2000, {1}));
    EXPECT_EQ(loader.GetPageCount(), 256);
    loader.ParseHexLine(Record(0, 0xFFC0, {2}));
    EXPECT_EQ(loader.GetPageCount(), 1024);
    EXPECT_EQ(UsedPages(loader), (std::vector<int>{128, 1023}));

    // The second half would fall beyond 0xFFFF, on a page whose 16-bit
    // address is the bootloader's page 0.
    loader.ClearImage();
    loader.ParseHexLine(Record(0, 0xFFF8, kSixteen));
    EXPECT_EQ(loader.GetPageCount(), 1024);
    EXPECT_EQ(UsedPages(loader), std::vector<int>{1023});
    EXPECT_EQ(BytesAt(loader, 0xFFF8, 8), Bytes(kSixteen.begin(), kSixteen.begin() + 8));

    loader.ClearImage();  // never shrinks
    EXPECT_EQ(loader.GetPageCount(), 1024);
}

// 0x2530 bytes from 0 in 16-byte records: those below 0x400 are dropped, leaving 0x400..0x252F,
// pages 16 to 148, i.e. 133 pages or 8512 bytes.
TEST(LoadHexFile, ImageFromZeroSkipsTheBootloaderKilobyte) {
    testsupport::TempDir dir;
    const Bytes data = Pattern(0x2530, 11);
    FirmwareLoader loader;
    const auto result = loader.LoadHexFile(WriteFile(dir, "full.hex", HexOfBinary(data, 0)));
    EXPECT_EQ(result.status, HexLoadResult::Status::Loaded);
    EXPECT_EQ(loader.CountUsedPages(), 133);
    EXPECT_EQ(loader.CountUsedPages() * 64, 8512);
    EXPECT_EQ(UsedPages(loader).front(), 16);
    EXPECT_EQ(UsedPages(loader).back(), 148);
}

// A file written by objcopy holds exactly the binary from 0x400 on; the
// rest of the last page stays erased.
TEST(LoadHexFile, ObjcopyOutputMatchesTheBinaryByteForByte) {
    testsupport::TempDir dir;
    const Bytes data = Pattern(20000, 42);
    const auto bin = WriteFile(dir, "app.bin", std::string(data.begin(), data.end()));
    const auto hex = dir.path() / "app.hex";
    const std::string command = "objcopy -I binary -O ihex --change-addresses 0x400 '" + bin.string() + "' '" +
                                hex.string() + "' 2>/dev/null";
    // Without a usable objcopy the same data is written by HexOfBinary, so the test still runs.
    if (std::system(command.c_str()) != 0) WriteFile(dir, "app.hex", HexOfBinary(data, 0x400));

    FirmwareLoader loader;
    const auto result = loader.LoadHexFile(hex);
    ASSERT_EQ(result.status, HexLoadResult::Status::Loaded);
    EXPECT_EQ(result.damagedRecords, 0);
    EXPECT_EQ(result.ignoredLines, 0);
    // The last byte sits at 0x400 + 19999 = 21023, page 328, so the array doubles from 128 to 256
    // to 512 pages.
    EXPECT_EQ(loader.GetPageCount(), 512);
    // 20000 bytes from page-aligned 0x400 fill 313 pages, the last one half full: 313 * 64 - 20000
    // = 32 erased bytes follow.
    const int pages = (20000 + 63) / 64;
    ASSERT_EQ(loader.CountUsedPages(), pages);
    EXPECT_EQ(UsedPages(loader).front(), 16);
    EXPECT_EQ(BytesAt(loader, 0x400, data.size()), data);
    EXPECT_EQ(BytesAt(loader, 0x400 + 20000, pages * 64 - 20000), Bytes(pages * 64 - 20000, 0xFF));
}

TEST(LoadHexFile, LongRecordsWithAnyLineEnd) {
    // 0x800 is page-aligned (page 32), so 3000 bytes use 47 pages whatever the record length.
    const Bytes data = Pattern(3000, 5);
    for (std::size_t perRecord : {32u, 64u, 255u}) {
        for (const char* eol : {"\r\n", "\n", "\r"}) {
            // eol[0] is printed as a number (13 or 10) so the trace stays readable.
            SCOPED_TRACE(testing::Message() << perRecord << " bytes per record, eol " << int(eol[0]));
            testsupport::TempDir dir;
            FirmwareLoader loader;
            const auto result = loader.LoadHexFile(WriteFile(dir, "long.hex", HexOfBinary(data, 0x800, perRecord, eol)));
            EXPECT_EQ(result.status, HexLoadResult::Status::Loaded);
            EXPECT_EQ(result.damagedRecords, 0);
            // One data record per perRecord bytes, rounded up: 94, 47 and 12 records.
            EXPECT_EQ(result.dataRecords, static_cast<int>((data.size() + perRecord - 1) / perRecord));
            EXPECT_EQ(loader.CountUsedPages(), (3000 + 63) / 64);
            EXPECT_EQ(BytesAt(loader, 0x800, data.size()), data);
        }
    }
}

TEST(LoadHexFile, ClearImageErasesWhatTheLastImageWrote) {
    testsupport::TempDir dir;
    FirmwareLoader loader;
    // 128 bytes at 0x400 fill pages 16 and 17.
    loader.LoadHexFile(WriteFile(dir, "a.hex", HexOfBinary(Bytes(128, 0xAA), 0x400)));
    ASSERT_EQ(UsedPages(loader), (std::vector<int>{16, 17}));

    // The second load clears first: its 16 bytes leave the rest of page 16 and all of page 17 at
    // 0xFF.
    loader.LoadHexFile(WriteFile(dir, "b.hex", HexOfBinary(Bytes(16, 0x55), 0x400)));
    EXPECT_EQ(UsedPages(loader), std::vector<int>{16});
    EXPECT_EQ(BytesAt(loader, 0x400, 16), Bytes(16, 0x55));
    EXPECT_EQ(BytesAt(loader, 0x410, 48), Bytes(48, 0xFF));
    EXPECT_EQ(BytesAt(loader, 0x440, 64), Bytes(64, 0xFF));

    // An unreadable file leaves nothing of the previous image.
    const auto result = loader.LoadHexFile(dir.path() / "missing.hex");
    EXPECT_EQ(result.status, HexLoadResult::Status::CannotOpen);
    EXPECT_EQ(loader.CountUsedPages(), 0);
    EXPECT_EQ(ByteAt(loader, 0x400), 0xFF);
}

TEST(LoadHexFile, DamagedFilesAreReportedNotFatal) {
    testsupport::TempDir dir;
    // One loader is reused across every case, so each failure must leave it usable and empty.
    FirmwareLoader loader;

    auto result = loader.LoadHexFile(dir.path() / "missing.hex");
    EXPECT_EQ(result.status, HexLoadResult::Status::CannotOpen);
    // The operating system's error number is kept, here ENOENT for a file that does not exist.
    EXPECT_EQ(result.osError, ENOENT);
    EXPECT_NE(result.Message("missing.hex").find("missing.hex"), std::string::npos);

    // Opening a directory must fail somehow; only that nothing is loaded is checked, not which
    // status.
    result = loader.LoadHexFile(dir.path());  // a directory
    EXPECT_FALSE(result.IsLoaded());
    EXPECT_EQ(loader.CountUsedPages(), 0);

    result = loader.LoadHexFile(WriteFile(dir, "empty.hex", ""));
    EXPECT_EQ(result.status, HexLoadResult::Status::NotHex);
    EXPECT_FALSE(result.Message("empty.hex").empty());

    result = loader.LoadHexFile(WriteFile(dir, "notes.txt", "Firmware notes\r\nversion 2.27\r\n"));
    EXPECT_EQ(result.status, HexLoadResult::Status::NotHex);
    // Neither line starts with a colon, so both count as ignored and no record is found.
    EXPECT_EQ(result.ignoredLines, 2);

    // Binary noise without line ends: read in bounded pieces, nothing applied.
    const Bytes noise = Pattern(300000, 9);
    std::string binary(noise.begin(), noise.end());
    // With CR, LF and colon replaced, no line end and no record start appear anywhere in the
    // 300000 bytes.
    for (auto& c : binary)
        if (c == '\r' || c == '\n' || c == ':') c = 'x';
    result = loader.LoadHexFile(WriteFile(dir, "noise.bin", binary));
    EXPECT_EQ(result.status, HexLoadResult::Status::NotHex);
    EXPECT_EQ(loader.CountUsedPages(), 0);

    // A file cut in the middle of its last record, and one with a bad digit:
    // applied as always, but counted so the page can warn.
    std::string text = HexOfBinary(Pattern(64, 1), 0x400);
    // Each 16-byte record line is 43 characters plus CR LF, so the second line ends at 88; cutting
    // 7 before that drops its checksum and five data digits, and both records still fall in page
    // 16.
    text = text.substr(0, text.find("\r\n", 50) - 7);
    result = loader.LoadHexFile(WriteFile(dir, "cut.hex", text));
    EXPECT_EQ(result.status, HexLoadResult::Status::Loaded);
    EXPECT_EQ(result.damagedRecords, 1);
    EXPECT_NE(result.Message("cut.hex").find("damaged"), std::string::npos);
    EXPECT_EQ(loader.CountUsedPages(), 1);

    std::string bad = Record(0, 0x400, kSixteen);
    // Index 12 is the second digit of the second data byte, so 0x11 reads as 0x10 and the checksum
    // fails as well.
    bad[12] = 'x';
    std::string wrongSum = Record(0, 0x410, kSixteen);
    // Flip the last checksum digit to a value that surely differs.
    wrongSum.back() = wrongSum.back() == '0' ? '1' : '0';
    result = loader.LoadHexFile(WriteFile(dir, "bad.hex", bad + "\r\n" + wrongSum + "\r\n:00000001FF\r\n"));
    EXPECT_EQ(result.status, HexLoadResult::Status::Loaded);
    // records includes the end record; both damaged data records are still written, into page 16.
    EXPECT_EQ(result.records, 3);
    EXPECT_EQ(result.dataRecords, 2);
    EXPECT_EQ(result.damagedRecords, 2);
    EXPECT_EQ(loader.CountUsedPages(), 1);
}

}  // namespace
