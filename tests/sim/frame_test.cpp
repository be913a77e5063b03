/*
 * Checks frame building, decoding and checksum repair, and the FrameParser that cuts a byte stream
 * into frames. A short frame is a code, a 16-bit value high byte first, and a checksum. A long
 * frame is a code, a length byte, the data and a checksum. FrameParser takes chunks with a time
 * and the line state, and joins frames split across reads. It drops a partial frame that stalls
 * past its time-out, and marks a frame's rate uncertain when any of its chunks was.
 */
#include <gtest/gtest.h>

#include "sim/frame.h"
#include "sim/frame_parser.h"

using sim::Bytes;
using namespace std::chrono_literals;

TEST(Frame, BuildsTheLineExamples) {
    // The checksum is 0xFF XOR every byte before it. Here 0x26 ^ 0x12 ^ 0x34 is 0, giving 0xFF;
    // with value 0 it is 0xFF ^ 0x26 = 0xD9.
    EXPECT_EQ(sim::makeShortFrame(0x26, 0x1234), (Bytes{0x26, 0x12, 0x34, 0xFF}));
    EXPECT_EQ(sim::makeShortFrame(0x26, 0), (Bytes{0x26, 0x00, 0x00, 0xD9}));
    EXPECT_EQ(sim::makeShortFrame(0x7D, 0), (Bytes{0x7D, 0x00, 0x00, 0x82}));
    Bytes data{0x34, 0x12};
    // Code and length count too: 0x91 ^ 0x02 ^ 0x34 ^ 0x12 is 0xB5, and 0xFF ^ 0xB5 is 0x4A.
    EXPECT_EQ(sim::makeLongFrame(0x91, data), (Bytes{0x91, 0x02, 0x34, 0x12, 0x4A}));
    EXPECT_EQ(sim::makeLongFrame(0x87, Bytes{}), (Bytes{0x87, 0x00, 0x78}));
    // The length fits in one byte, so 256 data bytes cannot be framed.
    EXPECT_THROW(sim::makeLongFrame(0x90, Bytes(256)), std::length_error);
}

TEST(Frame, DecodeChecksLongChecksumOverCodeAndLength) {
    // Data that alone XOR to the expected value: the code and length must count too.
    Bytes good = sim::makeLongFrame(0x91, Bytes{0x34, 0x12});
    Bytes dataOnly = good;
    // A checksum taken over the data alone, which decodeFrame must report as bad.
    dataOnly.back() = static_cast<std::uint8_t>(0xFF ^ 0x34 ^ 0x12);
    EXPECT_TRUE(sim::decodeFrame(good).checksumOk);
    EXPECT_FALSE(sim::decodeFrame(dataOnly).checksumOk);

    sim::Frame f = sim::decodeFrame(good);
    EXPECT_TRUE(f.isLong);
    EXPECT_EQ(f.code, 0x91);
    EXPECT_EQ(f.data, (Bytes{0x34, 0x12}));

    // A frame with a bad checksum still decodes its fields; only checksumOk reports the mismatch.
    sim::Frame s = sim::decodeFrame(Bytes{0x26, 0x12, 0x34, 0xFE});
    EXPECT_FALSE(s.isLong);
    EXPECT_EQ(s.value, 0x1234);
    EXPECT_FALSE(s.checksumOk);
}

TEST(Frame, FixChecksumRepairsAChangedFrame) {
    Bytes s = sim::makeShortFrame(0x26, 0x1234);
    s[0] = 0x27;
    // fixChecksum recomputes the last byte from the frame's current bytes, giving exactly a frame
    // built new with the changed byte.
    sim::fixChecksum(s);
    EXPECT_EQ(s, sim::makeShortFrame(0x27, 0x1234));
    Bytes l = sim::makeLongFrame(0x91, Bytes{1, 2, 3});
    l[3] = 9;
    sim::fixChecksum(l);
    EXPECT_EQ(l, sim::makeLongFrame(0x91, Bytes{1, 9, 3}));
}

TEST(FrameParser, JoinsFramesSplitAcrossReads) {
    // 200ms is the stall time-out. It is never reached here, since every chunk is fed at the same
    // time t.
    sim::FrameParser p(200ms);
    auto t = sim::FrameParser::Clock::now();
    Bytes stream = sim::makeShortFrame(0x26, 0x0102);
    Bytes lng = sim::makeLongFrame(0x90, Bytes{0xAA, 0xBB, 0xCC});
    Bytes empty = sim::makeLongFrame(0x8A, Bytes{});
    stream.insert(stream.end(), lng.begin(), lng.end());
    stream.insert(stream.end(), empty.begin(), empty.end());

    std::vector<sim::Frame> frames;
    for (std::size_t i = 0; i < stream.size(); ++i)  // one byte per read
        for (auto& parsed : p.feed(std::span(stream).subspan(i, 1), t, {9600, true})) frames.push_back(parsed.frame);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].value, 0x0102);
    EXPECT_EQ(frames[1].data, (Bytes{0xAA, 0xBB, 0xCC}));
    EXPECT_TRUE(frames[2].isLong);
    EXPECT_TRUE(frames[2].data.empty());
    EXPECT_TRUE(frames[2].checksumOk);
    // Nothing stays buffered once the last checksum byte is in.
    EXPECT_EQ(p.pendingBytes(), 0u);
}

TEST(FrameParser, DropsAStalledPartialFrameAndResynchronises) {
    sim::FrameParser p(50ms);
    auto t = sim::FrameParser::Clock::now();
    Bytes head{0x90, 0x05, 0x01};  // a long frame that never completes
    // Three bytes of a long frame announcing five data bytes complete nothing, and set the
    // deadline to the feed time plus the time-out.
    EXPECT_TRUE(p.feed(head, t, {}).empty());
    EXPECT_EQ(p.stallDeadline(), t + 50ms);
    // One millisecond before the deadline, expire drops nothing.
    EXPECT_EQ(p.expire(t + 49ms), 0u);

    // The next frame comes after the stall: the partial one is dropped first.
    auto frames = p.feed(sim::makeShortFrame(0x26, 7), t + 60ms, {});
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].frame.code, 0x26);
    EXPECT_EQ(frames[0].frame.value, 7);
    EXPECT_EQ(p.droppedBytes(), 3u);
}

TEST(FrameParser, FrameIsUncertainIfAnyPartWas) {
    sim::FrameParser p(200ms);
    auto t = sim::FrameParser::Clock::now();
    Bytes f = sim::makeShortFrame(0x26, 0);
    EXPECT_TRUE(p.feed(std::span(f).first(2), t, {9600, false}).empty());
    auto frames = p.feed(std::span(f).subspan(2), t, {115200, true});
    ASSERT_EQ(frames.size(), 1u);
    // One uncertain chunk makes the whole frame uncertain, while the reported baud is that of the
    // chunk that completed it.
    EXPECT_FALSE(frames[0].line.baudCertain);
    EXPECT_EQ(frames[0].line.baud, 115200u);
}
