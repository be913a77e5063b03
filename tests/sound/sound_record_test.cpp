/*
 * Checks sound records: a clip's bytes as a record and as a .qvw file, and how they parse back
 * into a clip. It also checks which clips make records, and which damaged or foreign bytes are
 * refused and how.
 */
#include "sound/sound_record.h"

#include <gtest/gtest.h>

#include "framework/damaged_file.h"
#include "framework/record_writer.h"
#include "sound/sound_file_error.h"
#include "support/temp_dir.h"
#include "support/wav_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::unique_ptr<SoundClip> SixteenBitClip() {
    auto clip = std::make_unique<SoundClip>();
    clip->m_nSlot = 9;
    clip->m_nFormat = SoundClip::kFormat16k16Bit;
    clip->m_nAttribute = 7;
    clip->m_nCount = 3;
    clip->SetName("abcdefghijklmnopqrstuvwxyz");  // 26 characters: no terminator
    clip->SetSamples({1, 2, 3, 4, 5, 6});
    return clip;
}

TEST(SoundRecord, TheBytesOfAFileAndTheirWayBack) {
    auto clip = SixteenBitClip();
    SoundRecord record(*clip);
    EXPECT_EQ(record.GetTypeName(), "Qvw");
    EXPECT_EQ(record.GetExtension(), "qvw");
    // A file starts with type 2 and the record length, both 32-bit little-endian: 69 = 30-byte
    // type name + 33-byte head + 6 sample bytes.
    Bytes expected = {2, 0, 0, 0, 30 + 33 + 6, 0, 0, 0, 'Q', 'v', 'w'};
    expected.reserve(8 + 30 + 7 + 26 + 6);
    expected.resize(8 + 30, 0);
    // The head holds slot 9, format 16, attribute 7 and then the count 3 as four little-endian
    // bytes; the 26 name bytes follow it.
    const Bytes head = {9, 16, 7, 3, 0, 0, 0};
    expected.insert(expected.end(), head.begin(), head.end());
    const std::string name = "abcdefghijklmnopqrstuvwxyz";
    expected.insert(expected.end(), name.begin(), name.end());
    expected.insert(expected.end(), {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(record.BuildRecord(), expected);

    testsupport::TempDir dir;
    const std::string path = (dir.path() / "one.qvw").string();
    ASSERT_TRUE(record.SaveAsFile(path));
    EXPECT_EQ(testsupport::ReadFile(path), expected);
    auto back = LoadSoundFile(path);
    ASSERT_TRUE(back);
    // The loaded clip builds the same record bytes, so every field and sample survived the round
    // trip.
    EXPECT_EQ(SoundRecord::Build(*back), SoundRecord::Build(*clip));
    EXPECT_EQ(back->GetName(), name);
    EXPECT_EQ(back->m_nSlot, 9);
    EXPECT_EQ(back->m_nAttribute, 7);
}

TEST(SoundRecord, OnlyClipsWithSamplesMakeRecordsAndSharedOnesRepeatThem) {
    auto owner = SixteenBitClip();
    SoundClip deviceOnly;
    // A clip with neither samples nor an owner makes no record.
    EXPECT_FALSE(MakeSoundRecord(deviceOnly));
    SoundClip shared;
    shared.m_nSlot = 3;
    shared.SetName(owner->GetName());
    shared.ShareWith(owner.get());
    const Bytes record = SoundRecord::Build(shared);
    // The shared clip's record is the 33-byte head followed by the owner's 6 bytes, and differs
    // from the owner's record only in the slot byte.
    ASSERT_EQ(record.size(), 33u + 6);
    EXPECT_EQ(record[0], 3);
    const Bytes own = SoundRecord::Build(*owner);
    EXPECT_EQ(Bytes(record.begin() + 1, record.end()), Bytes(own.begin() + 1, own.end()));
}

TEST(SoundRecord, DamagedRecordsAreRefused) {
    const Bytes good = SoundRecord::Build(*SixteenBitClip());
    auto with = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    // with(at, value) changes one byte of a good record; the appended zero makes the samples
    // longer than the count, and format 2 takes one byte per sample, so a count of 3 would need 3
    // bytes, not 6.
    const Bytes cases[] = {
        Bytes(good.begin(), good.begin() + 32),  // shorter than the head
        Bytes(good.begin(), good.end() - 1),     // samples short of the count
        [&] { Bytes b = good; b.push_back(0); return b; }(),
        with(3, 0xFF),                           // count far beyond the bytes
        with(3, 0),                              // count 0
        with(1, 8),                              // no such format
        with(1, 2),                              // 8-bit: 6 bytes do not make 3 samples
        with(0, 40),                             // no such slot
    };
    // Every damaged record throws DamagedFile, and the good one does not.
    for (const auto& bytes : cases) EXPECT_THROW(SoundClipFromRecord(bytes.data(), bytes.size()), framework::DamagedFile);
    EXPECT_NO_THROW(SoundClipFromRecord(good.data(), good.size()));
}

TEST(SoundRecord, SoundFilesOfOtherKindsLoadNothing) {
    const Bytes good = SoundRecord(*SixteenBitClip()).BuildRecord();
    framework::RecordWriter other;
    // A record of another type: the bytes past the 8-byte file head and the 30-byte name, written
    // under "Qvx".
    other.NamedObject("Qvx", good.data() + 38, good.size() - 38);
    Bytes typeOne = good;
    typeOne[0] = 1;
    EXPECT_FALSE(ParseSoundFile(other.Take()));
    // A foreign type, a type field of 1 and empty input load nothing; only a sound file that is
    // damaged throws.
    EXPECT_FALSE(ParseSoundFile(typeOne));
    EXPECT_FALSE(ParseSoundFile({}));
    EXPECT_THROW(ParseSoundFile(Bytes(good.begin(), good.end() - 1)), SoundFileError);  // record cut short
    Bytes badHead = good;
    // 8 + 30 + 1 is the head's format byte, and 8 is not a known format.
    badHead[8 + 30 + 1] = 8;
    try {
        ParseSoundFile(badHead);
        ADD_FAILURE();
    } catch (const SoundFileError& e) {
        EXPECT_STREQ(e.what(), "Error while reading from file. \nThe file may be damaged.");
    }
}

}  // namespace
