/*
 * Turns a traced frame into one line of text. Describe takes the recorded shape, or guesses one
 * from the byte count when it is Unknown, and hands the bytes to describeShort or describeLong.
 * Each of these states the code and the value or length, appends a checksum verdict, adds a
 * meaning from shortMeaning or longMeaning when the protocol and code match a known command, and
 * counts any bytes past the frame's end. A frame that is too short is described only by how many
 * bytes it has.
 */
#include "link/frame_decoder.h"

#include <cstdio>
#include <span>

#include "link/device_link.h"

namespace {

using Bytes = std::span<const std::uint8_t>;
using Shape = TraceFrame::Shape;

// The codes the link's callers give a fixed meaning. The sound memory's are
// the same on every product that has one; the bootloader's only hold on the
// firmware loader's port.
constexpr std::uint8_t kSoundRead = 0x87, kSoundData = 0x07;
constexpr std::uint8_t kSoundWrite = 0x8E, kSoundWritten = 0x0E;
constexpr std::uint8_t kIndexErase = 0x88, kIndexErased = 0x08;
constexpr std::uint8_t kMemoryErase = 0x8C, kMemoryErased = 0x0C;
constexpr std::uint8_t kPlay = 0x50;
constexpr std::uint8_t kBootProbe = 0x7D, kBootFinish = 0x7E, kBootPageAck = 0x7F, kBootPageWrite = 0x90;
constexpr std::uint8_t kBootPageData = 66;
constexpr std::uint32_t kResetBaud = 9600;

template <class... Args>
std::string format(const char* form, Args... args) {
    char text[128];
    std::snprintf(text, sizeof text, form, args...);
    return text;
}

std::uint32_t bigEndian32(Bytes b) {
    // Four data bytes, most significant first: 00 FF FF 00 gives 0x00FFFF00.
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

// Raw bytes written or read past the link: a long frame when the length
// byte fits the count, else a short frame when there are four.
Shape guessShape(Bytes b) {
    // The long test comes first, so four bytes whose length byte is 1 count as long, since 1 + 3
    // equals the size.
    if (b.size() >= 3 && b[1] + 3u == b.size()) return Shape::Long;
    if (b.size() == 4) return Shape::Short;
    return Shape::NoFrame;
}

std::string checksumVerdict(std::uint8_t received, std::uint8_t expected, bool sent, bool isLong) {
    if (received == expected) return {};
    // A device may leave a reply's check byte 0; readers accept that untested.
    if (received == 0 && !sent && isLong) return ", checksum 0x00 (not computed)";
    return format(", checksum 0x%02X does not match (0x%02X)", received, expected);
}

std::string shortMeaning(const TraceFrame& frame, Bytes b) {
    const bool sent = frame.direction == TraceFrame::Direction::Sent;
    const std::uint8_t code = b[0];
    if (frame.protocol == TraceFrame::Protocol::Bootloader) {
        // The same code is a reset request when sent at kResetBaud and a probe at any other baud.
        if (code == kBootProbe) return sent ? (frame.baud == kResetBaud ? "reset request" : "bootloader probe") : "bootloader answer";
        if (code == kBootFinish) return sent ? "finish" : "finish answered";
        // b[2], the low value byte, tells whether the page was confirmed; only 1 counts.
        if (code == kBootPageAck && !sent) return b[2] == 1 ? "page confirmed" : "page not confirmed";
        return {};
    }
    if (sent && code == kPlay) return format("play sound, slot %u", b[1]);
    if (!sent && code == kSoundWritten) return "sound memory written";
    if (!sent && code == kIndexErased) return "sound index erased";
    if (!sent && code == kMemoryErased) return "sound memory erased";
    return {};
}

std::string longMeaning(const TraceFrame& frame, Bytes b) {
    const bool sent = frame.direction == TraceFrame::Direction::Sent;
    const std::uint8_t code = b[0];
    const std::uint8_t n = b[1];
    // subspan(2, n) needs n + 2 bytes, which describeLong has already checked before it calls
    // here.
    const Bytes data = b.subspan(2, n);
    if (frame.protocol == TraceFrame::Protocol::Bootloader) {
        if (sent && code == kBootPageWrite && n == kBootPageData)
            return format("page write at 0x%04X", data[0] | data[1] << 8);
        return {};
    }
    // Data bytes 0 to 3 give the address and byte 4 the count; a write may carry further data
    // after these five.
    if (sent && code == kSoundRead && n == 5) return format("sound memory read, %u bytes at 0x%08X", data[4], bigEndian32(data));
    if (sent && code == kSoundWrite && n >= 5) return format("sound memory write, %u bytes at 0x%08X", data[4], bigEndian32(data));
    if (sent && code == kIndexErase && n == 4) return format("sound index erase at 0x%08X", bigEndian32(data));
    if (sent && code == kMemoryErase && n == 4) return "sound memory erase";
    if (!sent && code == kSoundData) return "sound memory data";
    return {};
}

std::string describeShort(const TraceFrame& frame, Bytes b) {
    // With fewer than four bytes only the count is reported, with no code or checksum.
    if (b.size() < 4) return format("short frame, incomplete (%zu of 4 bytes)", b.size());
    std::string text = format("short frame 0x%02X, value 0x%04X", b[0], b[1] << 8 | b[2]);
    text += checksumVerdict(b[3], DeviceLink::shortChecksum(b[0], b[1], b[2]),
                            frame.direction == TraceFrame::Direction::Sent, false);
    if (std::string meaning = shortMeaning(frame, b); !meaning.empty()) text += ": " + meaning;
    if (b.size() > 4) text += format(", %zu bytes after its end", b.size() - 4);
    return text;
}

std::string describeLong(const TraceFrame& frame, Bytes b) {
    if (b.size() < 2) return format("long frame, incomplete (%zu of at least 3 bytes)", b.size());
    // Code, length, n data bytes and checksum: a length byte of 5 means 8 bytes in all.
    const std::size_t size = b[1] + 3u;
    std::string text = format("long frame 0x%02X, %u data bytes", b[0], b[1]);
    if (b.size() < size) return text + format(", incomplete (%zu of %zu bytes)", b.size(), size);
    // The checksum covers the frame's bytes before its last one, never any trailing bytes.
    text += checksumVerdict(b[size - 1], DeviceLink::longChecksum(b.data(), size - 1),
                            frame.direction == TraceFrame::Direction::Sent, true);
    if (std::string meaning = longMeaning(frame, b); !meaning.empty()) text += ": " + meaning;
    if (b.size() > size) text += format(", %zu bytes after its end", b.size() - size);
    return text;
}

}  // namespace

std::string FrameDecoder::Describe(const TraceFrame& frame) {
    const Bytes bytes(frame.bytes);
    if (bytes.empty()) return "no bytes";
    // A recorded shape is trusted even when the bytes disagree; the incomplete and trailing-byte
    // notes then show the mismatch.
    Shape shape = frame.shape == Shape::Unknown ? guessShape(bytes) : frame.shape;
    switch (shape) {
        case Shape::Short: return describeShort(frame, bytes);
        case Shape::Long: return describeLong(frame, bytes);
        default: return "no frame";
    }
}
