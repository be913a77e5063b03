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
#include "support/temp_dir.h"
#include "ui/headless_front_end.h"
#include "ui/list_view.h"

namespace announcertest {

using Bytes = std::vector<std::uint8_t>;

class MainStandIn : public ui::Dialog {
public:
    MainStandIn() : ui::Dialog(ui::DialogTemplate{9713, "Main", 100, 100, {}}) {}
};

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

template <class Page, sim::VirtualCantor::Model M>
class AnnouncerPage : public ::testing::Test {
protected:
    AnnouncerPage() : product(std::make_shared<sim::VirtualCantor>(M)), device(product) {
        ui::FrontEnd::install(&fe);
        main.Create();
        page.Create(&main);
        page.ShowWindow(true);
        device.start();
        CDialogP_VK::SetPortOverride(device.portPath());
    }
    ~AnnouncerPage() override {
        CDialogP_VK::SetPortOverride(std::nullopt);
        device.stop();
        page.DestroyWindow();
        main.DestroyWindow();
        ui::FrontEnd::install(nullptr);
    }

    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& box : fe.messageBoxes()) texts.push_back(box.request.text);
        return texts;
    }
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

    ui::HeadlessFrontEnd fe;
    testsupport::TempDir dir;
    std::shared_ptr<sim::VirtualCantor> product;
    sim::VirtualDevice device;
    MainStandIn main;
    Page page;
};

using CantorPage = AnnouncerPage<CCantorpl, sim::VirtualCantor::Model::kParallel>;
using CantorBusPage = AnnouncerPage<CCantorBus, sim::VirtualCantor::Model::kBus>;

}  // namespace announcertest
