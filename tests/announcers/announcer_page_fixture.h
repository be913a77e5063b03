#pragma once
// An announcer page (created as the desktop program has it) against its
// virtual twin on a pseudo-terminal, headless.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "announcers/cantor_bus_dlg.h"
#include "announcers/cantorpl_dlg.h"
#include "announcers/virtual_cantor.h"
#include "sim/virtual_device.h"
#include "sound/sound_clip.h"
#include "support/page_fixture.h"
#include "ui/headless_front_end.h"
#include "ui/list_view.h"

namespace announcertest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Tone(std::size_t bytes, std::uint8_t seed = 0) {
    Bytes b(bytes);
    for (std::size_t i = 0; i < bytes; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
    return b;
}

inline std::unique_ptr<SoundClip> PcClip(std::uint8_t slot, std::uint8_t format, const Bytes& samples,
                                         const std::string& name) {
    auto clip = std::make_unique<SoundClip>();
    clip->m_nSlot = slot;
    clip->m_nFormat = format;
    clip->m_nCount = static_cast<std::uint32_t>(clip->Is16Bit() ? samples.size() / 2 : samples.size());
    clip->SetName(name);
    clip->SetSamples(samples);
    return clip;
}

// The page against the twin of model M (testsupport::PageFixture).
template <class Page, sim::VirtualCantor::Model M>
class AnnouncerPage : public testsupport::PageFixture<Page, sim::VirtualCantor> {
protected:
    using Base = testsupport::PageFixture<Page, sim::VirtualCantor>;
    using Base::dir;
    using Base::fe;
    using Base::page;
    using Base::product;

    AnnouncerPage() : Base(std::make_shared<sim::VirtualCantor>(M)) {}

    std::vector<std::string> Boxes() const { return this->BoxTexts(); }
    std::string LastBox() const { return fe.messageBoxes().empty() ? "" : fe.messageBoxes().back().request.text; }
    std::string Text(int id) const { return page.GetDlgItemText(id); }
    bool Enabled(int id) const { return page.GetDlgItem(id)->IsWindowEnabled(); }
    std::string Row(int listId, int row, int column) const {
        return page.template Item<ui::ListView>(listId).GetItemText(row, column);
    }
    std::string File(const char* name) const { return (dir.path() / name).string(); }
    // The long frames of one command the twin heard, their data.
    std::vector<Bytes> Heard(std::uint8_t code) const {
        std::vector<Bytes> data;
        for (const auto& f : product->frames())
            if (f.code == code) data.push_back(f.isLong ? f.data : Bytes{f.high(), f.low()});
        return data;
    }
};

using CantorPage = AnnouncerPage<CCantorpl, sim::VirtualCantor::Model::kParallel>;
using CantorBusPage = AnnouncerPage<CCantorBus, sim::VirtualCantor::Model::kBus>;

}  // namespace announcertest
