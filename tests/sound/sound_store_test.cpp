/*
 * Runs SoundStore against the simulated sound memory: reading the slot index and sound headers,
 * uploading samples to the PC, laying sounds out and writing them with the index. It also covers
 * playing, choosing files and saving slots as records. The index sits just below the data limit,
 * four bytes per slot, counting down from the index base. Each stored sound is a 32-byte header
 * followed by one byte per sample. In rewrite mode the store erases the memory and lays every
 * sound out from address 0; otherwise new sounds go after the highest sound already stored.
 */
#include "sound/sound_store.h"

#include <gtest/gtest.h>

#include <chrono>

#include "framework/record_reader.h"
#include "platform/event_wait.h"
#include "sim/fault.h"
#include "sound/device_companding.h"
#include "sound/sound_record.h"
#include "sound/sound_store_fixture.h"
#include "support/temp_dir.h"
#include "support/wav_builder.h"

namespace soundtest {
namespace {

using testsupport::Ramp;

using Store = SoundStoreFixture;

TEST_F(Store, TheIndexLiesBelowTheDataLimit) {
    // 16777056 is the default memory of 16777216 less 160; the index base is 4 below it, and slot
    // 39's entry sits 4 * 39 lower, at the bottom of the 160-byte band.
    EXPECT_EQ(store.GetDataLimit(), 16777056u);
    EXPECT_EQ(store.GetIndexBase(), 16777052u);
    EXPECT_EQ(store.GetIndexBase() - 4 * 39, 16776896u);
}

TEST_F(Store, AnEmptyIndexGivesAnEmptyList) {
    // A clip from before the read, which the read must drop.
    store.AppendClip(PcClip(3, 1, {1, 2}, "old.wav"));
    store.ReadSoundIndex(&progress);
    EXPECT_EQ(store.GetLiveCount(), 0);
    // The bar runs to 41 steps and ends full.
    EXPECT_EQ(progress.GetPos(), 41);
    EXPECT_EQ(progress.GetUpper(), 41);
    EXPECT_TRUE(store.GetClips()[0]->m_bDeleted);  // stays until the page's refresh
    store.RemoveDeletedClips();
    EXPECT_TRUE(store.GetClips().empty());
    // Nothing was found in the device, so the next download rewrites it from zero.
    EXPECT_TRUE(store.IsRewriteMode());
}

TEST_F(Store, TheIndexGivesClipsWithoutSamplesAndSharedSlotsShare) {
    memory().placeSound(indexBase(), 8, 0, 2, 4, "chime.wav", Ramp(300));
    memory().placeSound(indexBase(), 3, 332, 16, 9, "welcome.wav", Ramp(20));
    const Bytes entry{0, 0, 0, 0};
    // An all-zero entry points slot 39 at address 0, where the chime's header lies, so slot 39
    // shares the chime.
    memory().write(indexBase() - 4 * 39, entry);  // slot 39 plays the chime too

    store.ReadSoundIndex(&progress);
    ASSERT_EQ(store.GetLiveCount(), 3);
    const SoundClip* welcome = store.FindClip(3);
    const SoundClip* chime = store.FindClip(8);
    const SoundClip* again = store.FindClip(39);
    ASSERT_TRUE(welcome && chime && again);
    EXPECT_EQ(welcome->GetName(), "welcome.wav");
    EXPECT_EQ(welcome->m_nFormat, 16);
    EXPECT_EQ(welcome->m_nAttribute, 9);
    EXPECT_EQ(welcome->m_nCount, 20u);
    EXPECT_EQ(welcome->m_nAddress, 332);
    EXPECT_EQ(welcome->GetState(), SoundClip::kInDevice);
    EXPECT_FALSE(welcome->HasSamples());
    EXPECT_EQ(again->GetState(), SoundClip::kInDeviceShared);
    EXPECT_EQ(again->m_pSharedWith, chime);
    EXPECT_FALSE(store.IsRewriteMode());
    // Each stored sound counts its samples plus its 32-byte header; the shared slot adds nothing.
    EXPECT_EQ(store.GetTotalBytes(), 300u + 32 + 20 + 32);

    store.UploadSounds(&progress);
    EXPECT_EQ(chime->m_samples, Ramp(300));
    Bytes decoded;
    // Welcome has format 16, so its 20 device codes come up decoded into 16-bit little-endian
    // samples.
    for (std::uint8_t code : Ramp(20)) {
        const auto v = static_cast<std::uint16_t>(sound::DecodeSample(code));
        decoded.insert(decoded.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
    }
    EXPECT_EQ(welcome->m_samples, decoded);
    EXPECT_TRUE(again->HasSamples());
    // After uploading, the store holds every sound's samples, so it may rewrite the memory.
    EXPECT_TRUE(store.IsRewriteMode());
    // The bar's upper bound is the bytes read divided by 255: 384 / 255 = 1.
    EXPECT_EQ(progress.GetUpper(), int((300 + 32 + 20 + 32) / 255));
}

TEST_F(Store, HeadersThatCannotBeSoundsAreRefused) {
    const Bytes entries[] = {
        {0x00, 0x10, 0, 0},        // an erased header (0xFF)
        {0xF0, 0xFF, 0xFF, 0x00},  // beyond the data limit
    };
    // {0x00,0x10,0,0} is address 4096, where the erased memory holds an 0xFF header;
    // {0xF0,0xFF,0xFF,0x00} is 16777200, past the limit 16777056.
    for (const Bytes& entry : entries) {
        memory().eraseAll();
        memory().write(indexBase() - 4 * 5, entry);
        EXPECT_EQ(Failure(&SoundStore::ReadSoundIndex), "ERROR: No Sound Info, invalid sound header");
    }
    memory().placeSound(indexBase(), 5, 0, 1, 4, "huge", Ramp(4));
    // Bytes 2 to 5 of a header are its count; 0x7FFFFFFF runs past the limit.
    memory().write(2, Bytes{0xFF, 0xFF, 0xFF, 0x7F});  // a count past the limit
    EXPECT_EQ(Failure(&SoundStore::ReadSoundIndex), "ERROR: No Sound Info, invalid sound header");
}

TEST_F(Store, RewriteModeErasesAndLaysEverySoundOutFromZero) {
    memory().placeSound(indexBase(), 20, 5000, 1, 4, "gone.wav", Ramp(10));
    Bytes sixteen = Ramp(200);
    store.AppendClip(PcClip(0, 1, Ramp(64), "a.wav"));
    store.AppendClip(PcClip(9, 16, sixteen, "b.wav"));
    SoundClip& shared = store.AppendClip(PcClip(12, 16, sixteen, "b.wav"));
    shared.ShareWith(store.FindClip(9));
    ASSERT_TRUE(store.IsRewriteMode());
    // b's 200 bytes at format 16 are 100 device bytes; the shared slot adds none.
    EXPECT_EQ(store.GetBytesToDownload(), 64u + 32 + 100 + 32);

    store.DownloadSounds(&progress);
    EXPECT_EQ(memory().erasesOfMemory(), 1);
    EXPECT_EQ(memory().erasesOfIndex(), 1);
    EXPECT_EQ(progress.GetUpper(), 3 + 4);  // count 64: two pieces and a step; count 100: three and a step
    EXPECT_EQ(memory().indexEntry(indexBase(), 0), 0u);
    // a takes 32 + 64 = 96 bytes from address 0, so b starts at 96, and slot 12 points at the same
    // place.
    EXPECT_EQ(memory().indexEntry(indexBase(), 9), 96u);
    EXPECT_EQ(memory().indexEntry(indexBase(), 12), 96u);
    // Slot 20 held only the old sound, which the erase removed, so its entry is left erased.
    EXPECT_EQ(memory().indexEntry(indexBase(), 20), 0xFFFFFFFFu);
    EXPECT_EQ(memory().read(5000, 1), Bytes{0xFF});
    // The header holds format, attribute, the count as four little-endian bytes and the name,
    // padded to 32 bytes.
    Bytes header = {1, 4, 64, 0, 0, 0, 'a', '.', 'w', 'a', 'v'};
    header.resize(32, 0);
    EXPECT_EQ(memory().read(0, 32), header);
    EXPECT_EQ(memory().read(32, 64), Ramp(64));
    SoundClip probe;
    probe.m_nFormat = 16;
    probe.m_nCount = 100;
    probe.SetSamples(sixteen);
    EXPECT_EQ(memory().read(96 + 32, 100), EncodeForDevice(probe));
    // b ends at 96 + 32 + 100 = 228, and nothing is written after it.
    EXPECT_EQ(memory().read(96 + 132, 1), Bytes{0xFF});  // the shared sound is stored once
    for (const auto& clip : store.GetClips()) EXPECT_TRUE(clip->m_bInDevice);

    // What was written reads back as the same sounds.
    TestStore again(link, store.GetMemorySize());
    // A second store on the same link reads everything back with no progress bar.
    again.ReadSoundIndex(nullptr);
    again.UploadSounds(nullptr);
    ASSERT_EQ(again.GetLiveCount(), 3);
    EXPECT_EQ(again.FindClip(0)->m_samples, Ramp(64));
    EXPECT_EQ(again.FindClip(12)->m_pSharedWith, again.FindClip(9));
    EXPECT_EQ(EncodeForDevice(*again.FindClip(9)), EncodeForDevice(probe));
}

TEST_F(Store, NewSoundsGoAfterTheHighestSoundInTheDevice) {
    memory().placeSound(indexBase(), 1, 0, 1, 4, "low.wav", Ramp(10));
    memory().placeSound(indexBase(), 2, 1000, 1, 4, "high.wav", Ramp(50));
    store.ReadSoundIndex(nullptr);
    store.AppendClip(PcClip(30, 2, Ramp(40, 3), "new.wav"));
    // Reading the index left the store out of rewrite mode, so only the new sound is written: 40
    // bytes plus its header.
    ASSERT_FALSE(store.IsRewriteMode());
    EXPECT_EQ(store.GetBytesToDownload(), 40u + 32);

    store.DownloadSounds(&progress);
    EXPECT_EQ(memory().erasesOfMemory(), 0);
    // The highest sound, at 1000 with 50 samples, ends at 1000 + 32 + 50 = 1082.
    EXPECT_EQ(store.FindClip(30)->m_nAddress, 1000 + 32 + 50);
    EXPECT_EQ(memory().indexEntry(indexBase(), 30), 1082u);
    EXPECT_EQ(memory().indexEntry(indexBase(), 1), 0u);
    EXPECT_EQ(memory().read(1082 + 32, 40), Ramp(40, 3));
    EXPECT_EQ(memory().read(1000 + 32, 50), Ramp(50));  // kept, header rewritten as it was
    EXPECT_EQ(memory().read(1000, 6), (Bytes{1, 4, 50, 0, 0, 0}));
    EXPECT_EQ(progress.GetUpper(), 2);
}

class SmallStore : public SoundStoreFixture {
protected:
    SmallStore() : SoundStoreFixture(4096) {}
};

TEST_F(SmallStore, SoundsStayBelowTheIndexBandAndAFailedPlanErasesNothing) {
    // Limit 3936; the index band is 3776..3935, so a sound may end at 3776.
    memory().placeSound(indexBase(), 0, 0, 1, 4, "kept.wav", Ramp(8));
    // fits.wav takes 32 + 3744 bytes from address 0 and so ends exactly at 3776.
    store.AppendClip(PcClip(1, 1, Ramp(3776 - 32), "fits.wav"));
    store.AllocateSoundAddresses();
    EXPECT_EQ(store.FindClip(1)->m_nAddress, 0);

    // One more sound needs 33 bytes past 3776, so no layout fits; the download fails before
    // erasing or writing, and kept.wav's samples at 32 remain.
    store.AppendClip(PcClip(2, 1, Ramp(1), "one-more.wav"));
    ASSERT_TRUE(store.IsRewriteMode());
    EXPECT_EQ(Failure(&SoundStore::DownloadSounds), "Defrag memory error");
    EXPECT_EQ(memory().erasesOfMemory(), 0);
    EXPECT_EQ(memory().read(32, 8), Ramp(8));
    EXPECT_EQ(memory().writes(), 0);
}

TEST_F(Store, AnIndexEntryThatDoesNotReadBackFails) {
    store.AppendClip(PcClip(7, 1, Ramp(5), "x.wav"));
    // Slot 7's entry cannot be written, so reading it back after the write does not match.
    memory().setWriteProtected(indexBase() - 4 * 7, indexBase() - 4 * 7 + 4);
    EXPECT_EQ(Failure(&SoundStore::DownloadSounds), "Index write error");
}

TEST_F(Store, LinkFailuresEndTheOperation) {
    memory().placeSound(indexBase(), 1, 0, 1, 4, "x.wav", Ramp(10));
    // The injected fault makes the link fail with its checksum message, which ends the read.
    device.addFault(sim::Fault::parse("bad-checksum@2"));
    EXPECT_EQ(Failure(&SoundStore::ReadSoundIndex), "Checksum error in waitRead!");
    device.clearFaults();
    // With the faults cleared and pacing on, the same read and upload succeed.
    device.setPacing(true);
    store.ReadSoundIndex(nullptr);
    store.UploadSounds(nullptr);
    EXPECT_EQ(store.FindClip(1)->m_samples, Ramp(10));
}

TEST_F(Store, PlayingWaitsWithTheFrontEndLive) {
    // 160 samples at 16 kHz last 10 ms.
    memory().placeSound(indexBase(), 4, 0, 2, 4, "x.wav", Ramp(160));  // 10 ms
    store.ReadSoundIndex(nullptr);
    int sleeps = 0;
    // The hook counts each wait and then polls as usual, showing that playing waits through it.
    platform::setWaitHook([&](int fd, std::uint64_t untilUs) {
        ++sleeps;
        return platform::pollUntil(fd, untilUs);
    });
    // Slot 5 holds no sound, so nothing is played.
    EXPECT_FALSE(store.PlaySound(5));
    EXPECT_TRUE(store.PlaySound(4));
    platform::setWaitHook({});
    EXPECT_GT(sleeps, 0);
    // The device side confirms that slot 4, and only slot 4, was played.
    ASSERT_TRUE(memory().waitForPlayed(1, std::chrono::seconds(5)));
    EXPECT_EQ(memory().played(), Bytes{4});
}

TEST_F(Store, ChoosingAFile) {
    testsupport::TempDir dir;
    const std::string wav = (dir.path() / "hello.wav").string();
    testsupport::WriteFile(wav, testsupport::BuildWav(testsupport::WavOf(8000, 8, Ramp(100))));

    // A slot whose sound is in the device, outside rewrite mode.
    memory().placeSound(indexBase(), 8, 0, 1, 4, "hello.wav", Ramp(100));
    memory().placeSound(indexBase(), 9, 200, 1, 4, "other.wav", Ramp(10));
    store.ReadSoundIndex(nullptr);
    store.m_selected = 9;
    try {
        // Slot 9 is in the device and the store is not in rewrite mode, so choosing a file for it
        // throws.
        store.SelectSoundFile();
        ADD_FAILURE();
    } catch (const JException& e) {
        EXPECT_EQ(e.GetText(), SoundStore::kAlreadyLoadedText);
    }
    // An empty slot; the same name and sound as the device's slot 8 shares it.
    store.m_selected = 20;
    fe.queueFileName(wav);
    SoundClip* chosen = store.SelectSoundFile();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->m_nSlot, 20);
    // hello.wav matches slot 8's name and samples, so the new clip shares slot 8 instead of
    // holding a copy.
    EXPECT_EQ(chosen->m_pSharedWith, store.FindClip(8));
    EXPECT_EQ(fe.fileDialogs().back().request.filter, SoundStore::kFileFilter);

    // Rewrite mode: a slot may be replaced; cancelling leaves it empty.
    store.UploadSounds(nullptr);
    store.m_selected = 9;
    fe.queueFileName("");
    EXPECT_EQ(store.SelectSoundFile(), nullptr);
    EXPECT_EQ(store.FindClip(9), nullptr);
}

TEST_F(Store, AWavFileOfAnotherFormatIsConvertedWhenTheUserSaysSo) {
    testsupport::TempDir dir;
    const std::string wav = (dir.path() / "phone.wav").string();
    // One second of silent 16-bit stereo at 44.1 kHz: 44100 frames of 4 bytes.
    testsupport::WriteFile(wav, testsupport::BuildWav(testsupport::WavOf(44100, 16, Bytes(44100 * 4, 0), 2)));
    store.m_selected = 0;
    fe.queueFileName(wav);
    // Answering no to the conversion question leaves the slot empty.
    fe.queueAnswer(ui::IDNO);
    EXPECT_EQ(store.SelectSoundFile(), nullptr);
    fe.queueFileName(wav);
    fe.queueAnswer(ui::IDYES);
    SoundClip* clip = store.SelectSoundFile();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->m_nFormat, SoundClip::kFormat16k16Bit);
    // One second at 16 kHz is 16000 samples.
    EXPECT_NEAR(int(clip->m_nCount), 16000, 2);
    EXPECT_EQ(clip->GetName(), "phone.wav");
    EXPECT_EQ(fe.messageBoxes().back().request.text, SoundStore::kConvertQuestion);
}

TEST_F(Store, ASharedSlotIsSavedAsItsOwnRecordAndSharedAgainOnOpening) {
    store.AppendClip(PcClip(8, 1, Ramp(20), "a.wav"));
    SoundClip& shared = store.AppendClip(PcClip(9, 1, Ramp(20), "a.wav"));
    shared.ShareWith(store.FindClip(8));
    store.AppendClip(PcClip(10, 1, Ramp(20, 1), "a.wav"));  // same name, another sound
    const Bytes records = store.BuildSoundRecords();

    TestStore opened(link, store.GetMemorySize());
    framework::RecordReader reader(records);
    int n = 0;
    while (auto r = reader.Next()) {
        ++n;
        const char* name = reinterpret_cast<const char*>(r->payload.data());
        // Each record's payload starts with the 30-byte type name, read here as a terminated
        // string; the rest is the sound record.
        ASSERT_TRUE(opened.LoadSoundObject(name, static_cast<std::uint32_t>(r->payload.size() - 30), r->payload.data() + 30));
    }
    EXPECT_EQ(n, 3);
    // A type the store does not know is left for the page.
    EXPECT_FALSE(opened.LoadSoundObject("CantorBus_Data", 0, nullptr));
    EXPECT_EQ(opened.FindClip(9)->m_pSharedWith, opened.FindClip(8));
    EXPECT_FALSE(opened.FindClip(10)->m_bShared);
    // The shared slot is counted once: two sounds of 20 bytes, each with its header.
    EXPECT_EQ(opened.GetTotalBytes(), 2u * (20 + 32));
}

}  // namespace
}  // namespace soundtest
