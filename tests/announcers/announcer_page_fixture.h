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
#include "support/pc_clip.h"
#include "ui/headless_front_end.h"
#include "ui/list_view.h"

namespace announcertest {

using Bytes = std::vector<std::uint8_t>;

using testsupport::PcClip;
using testsupport::Tone;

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
