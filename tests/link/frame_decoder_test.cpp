/*
 * Checks FrameDecoder::Describe and TraceLine. Describe turns one traced frame into text: its
 * shape, code, value or data length, checksum verdict and, for codes it knows under the frame's
 * protocol, what the command means. TraceLine lays out a whole trace line. Each case is built by
 * Make and compared with its expected text, and on a mismatch the frame's bytes are printed in
 * hex.
 */
#include "link/frame_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "link/trace_line.h"

namespace {

using Shape = TraceFrame::Shape;
using Dir = TraceFrame::Direction;
using Protocol = TraceFrame::Protocol;

// Fills only the fields Describe and Format read; timeUs keeps TraceFrame's default, so a test
// that needs a time sets it afterwards.
TraceFrame Make(Dir direction, Shape shape, std::vector<std::uint8_t> bytes, Protocol protocol = Protocol::Application,
                std::uint32_t baud = 115200) {
    TraceFrame frame;
    frame.direction = direction;
    frame.shape = shape;
    frame.protocol = protocol;
    frame.baud = baud;
    frame.bytes = std::move(bytes);
    return frame;
}

// Every expected checksum starts at 0xFF and XORs each byte from the code on, for example 0xFF ^
// 0x91 ^ 0x02 ^ 0x34 ^ 0x12 = 0x4A, while XOR over the two data bytes alone gives 0xD9, the wrong
// sum in the second long case.
TEST(FrameDecoder, DescribesShapesVerdictsAndKnownCommands) {
    // A page write is laid out as the code, a length of 66, then 66 data bytes (0x40 0x04 and,
    // after the resize to 68, zeros) and one last byte for the checksum, 69 bytes in all.
    std::vector<std::uint8_t> pageWrite{0x90, 66, 0x40, 0x04};
    pageWrite.resize(68);
    pageWrite.push_back(0);
    // The trailing 0 placeholder leaves the XOR unchanged, so the loop may run over it before it
    // is overwritten with the sum.
    std::uint8_t sum = 0xFF;
    for (std::uint8_t b : pageWrite) sum ^= b;
    pageWrite.back() = sum;
    const struct Case {
        TraceFrame frame;
        const char* text;
    } cases[] = {
        {Make(Dir::Sent, Shape::Short, {0x26, 0x12, 0x34, 0xFF}), "short frame 0x26, value 0x1234"},
        {Make(Dir::Received, Shape::Short, {0x26, 0x12, 0x34, 0xFE}),
         "short frame 0x26, value 0x1234, checksum 0xFE does not match (0xFF)"},
        {Make(Dir::Received, Shape::Short, {0x26, 0x12}), "short frame, incomplete (2 of 4 bytes)"},
        {Make(Dir::Sent, Shape::Long, {0x91, 0x02, 0x34, 0x12, 0x4A}), "long frame 0x91, 2 data bytes"},
        // The checksum covers code and length, not only the data.
        {Make(Dir::Received, Shape::Long, {0x91, 0x02, 0x34, 0x12, 0xD9}),
         "long frame 0x91, 2 data bytes, checksum 0xD9 does not match (0x4A)"},
        {Make(Dir::Received, Shape::Long, {0x91, 0x02, 0x34}), "long frame 0x91, 2 data bytes, incomplete (3 of 5 bytes)"},
        {Make(Dir::Received, Shape::Long, {0x07, 0x01, 0x55, 0x00}),
         "long frame 0x07, 1 data bytes, checksum 0x00 (not computed): sound memory data"},
        {Make(Dir::Sent, Shape::Long, {0x87, 0x05, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x82}),
         "long frame 0x87, 5 data bytes: sound memory read, 255 bytes at 0x00FFFF00"},
        {Make(Dir::Sent, Shape::Long, {0x8C, 0x04, 0x29, 0xD9, 0xDF, 0x18, 0x40}),
         "long frame 0x8C, 4 data bytes: sound memory erase"},
        {Make(Dir::Sent, Shape::Short, {0x50, 0x03, 0x00, 0xAC}), "short frame 0x50, value 0x0300: play sound, slot 3"},
        {Make(Dir::Sent, Shape::Short, {0x7D, 0x00, 0x00, 0x82}, Protocol::Bootloader, 9600),
         "short frame 0x7D, value 0x0000: reset request"},
        {Make(Dir::Sent, Shape::Long, pageWrite, Protocol::Bootloader), "long frame 0x90, 66 data bytes: page write at 0x0440"},
        {Make(Dir::Received, Shape::Short, {0x7F, 0x00, 0x02, 0x82}, Protocol::Bootloader),
         "short frame 0x7F, value 0x0002: page not confirmed"},
        // The same code to an application is only a frame.
        {Make(Dir::Sent, Shape::Short, {0x7D, 0x00, 0x00, 0x82}), "short frame 0x7D, value 0x0000"},
        // Raw bytes: a long frame when the length byte fits, else four are short.
        {Make(Dir::Received, Shape::Unknown, {0x80, 0x00, 0x7F}), "long frame 0x80, 0 data bytes"},
        {Make(Dir::Sent, Shape::Unknown, {0x26, 0x00, 0x00, 0xD9}), "short frame 0x26, value 0x0000"},
        {Make(Dir::Received, Shape::Unknown, {0xA5, 0xA5}), "no frame"},
        {Make(Dir::Received, Shape::NoFrame, {0x26, 0x00, 0x00, 0xD9}), "no frame"},
    };
    // The hex dump beside a failing expectation tells which case failed.
    for (const Case& c : cases) EXPECT_EQ(FrameDecoder::Describe(c.frame), c.text) << TraceLine::Hex(c.frame.bytes);
}

TEST(TraceLine, FieldsOfOneLine) {
    TraceFrame frame = Make(Dir::Received, Shape::Short, {0x26, 0x00, 0x00, 0xD9}, Protocol::Application, 9600);
    frame.timeUs = 1'012'345'678;
    // The start is subtracted: 1'012'345'678 − 1'000'000'000 = 12'345'678 µs, shown as 12345.678
    // ms. The line then has < for a received frame, the padded baud, the hex bytes and Describe's
    // text.
    EXPECT_EQ(TraceLine::Format(frame, 1'000'000'000), " 12345.678 <   9600 26 00 00 D9  short frame 0x26, value 0x0000");
    // A frame from before the start counts from 0.
    EXPECT_EQ(TraceLine::Milliseconds(frame, 2'000'000'000), "0.000");
}

}  // namespace
