#pragma once
// One product page against its virtual twin over a pseudo-terminal, with a
// headless front end, a stand-in main window and a temporary settings store;
// and the conformance set every page that moves its settings as parameters
// runs with a few lines:
//
//   class CornoConformance : public testsupport::PageFixture<CCornoDlg, sim::VirtualCorno> {};
//   VOKARA_PAGE_CONFORMANCE(CornoConformance)
//
// A page whose transfer differs overrides the hooks (DeviceValues, SetDefault,
// ...) in its fixture class.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/bound_value.h"
#include "framework/dialog_p_vk.h"
#include "framework/dialog_pvk_child.h"
#include "framework/setting_bytes.h"
#include "sim/fault.h"
#include "sim/virtual_device.h"
#include "support/temp_dir.h"
#include "ui/front_end.h"
#include "ui/headless_front_end.h"

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;
using Values = std::map<std::uint16_t, Bytes>;  // by parameter id on the wire

// The byte encoders of the settings (framework/setting_bytes.h).
using setting_bytes::Code;
using setting_bytes::Text;
using setting_bytes::Word;

// A control whose parameter id is CBoundValue::kUseControlId travels under its registration key;
// any other control travels under its own parameter id. For example, a kUseControlId control
// registered under key 12 maps to wire id 12.
inline std::uint16_t WireId(CBoundValue& control, int key) {
    const std::uint16_t id = control.GetParamId();
    return id == CBoundValue::kUseControlId ? static_cast<std::uint16_t>(key) : id;
}
// Copies GetDataLength bytes from the control's current buffer, so the result keeps the value even
// after the control changes.
inline Bytes BytesOf(CBoundValue& control) {
    const std::uint8_t* data = control.GetData();
    return Bytes(data, data + control.GetDataLength());
}

// The dialog a page lives in, so a page that disables "the main window" has one.
class MainStandIn : public ui::Dialog {
public:
    // Has no controls; it is only the parent window that the page is created in and may disable.
    MainStandIn() : ui::Dialog(ui::DialogTemplate{9701, "Main", 100, 100, {}}) {}
};

// Page must offer Create, ShowWindow, ReadProduct, WriteProduct, RestoreAllControls,
// GetRegisteredControls and GetChildPages as used below. Twin is shared between the fixture and
// the virtual device.
template <class Page, class Twin>
class PageFixture : public ::testing::Test {
protected:
    // device(product) depends on product being built first. That holds because product is declared
    // before device, and members are initialized in declaration order, not in the order the
    // initializers are written. The front end is installed before the main window and the page
    // create their windows, and the port override is set last, so every read or write the page
    // makes goes to the twin's pseudo-terminal.
    explicit PageFixture(std::shared_ptr<Twin> twin = std::make_shared<Twin>()) : product(std::move(twin)), device(product) {
        ui::FrontEnd::install(&fe);
        main.Create();
        main.ShowWindow(true);
        page.Create(&main);
        page.ShowWindow(true);
        device.start();
        CDialogP_VK::SetPortOverride(device.portPath());
    }
    // SetPortOverride is static state, so it is cleared here; otherwise the next test's page would
    // still aim at this device's path. The page is destroyed before its parent, the main window,
    // and the front end is uninstalled only after both are gone, while fe is still alive. The
    // members are destroyed afterwards, device before product.
    ~PageFixture() override {
        CDialogP_VK::SetPortOverride(std::nullopt);
        page.DestroyWindow();
        main.DestroyWindow();
        ui::FrontEnd::install(nullptr);
    }

    // --- Hooks -------------------------------------------------------------
    // (wire id, control) of every setting the page transfers, in transfer order.
    virtual std::vector<std::pair<std::uint16_t, CBoundValue*>> Controls() {
        // Lists the page's own controls before each child page's, keeping the order each
        // GetRegisteredControls yields; a fixture whose page transfers in another order overrides
        // this method.
        std::vector<std::pair<std::uint16_t, CBoundValue*>> all;
        for (auto& [key, c] : page.GetRegisteredControls()) all.emplace_back(WireId(*c, key), c);
        for (CDialogPVK_Child* child : page.GetChildPages())
            for (auto& [key, c] : child->GetRegisteredControls()) all.emplace_back(WireId(*c, key), c);
        return all;
    }
    // What the device holds, by wire id. A twin that is no parameter store
    // needs the page's fixture to say it.
    virtual Values DeviceValues() {
        // The requires clause is checked at compile time. A twin with parameters() returns its
        // contents here as Values; any other twin compiles only the failure below, so its fixture
        // must override this method.
        if constexpr (requires { product->parameters(); }) {
            const auto held = product->parameters();
            return Values(held.begin(), held.end());
        }
        ADD_FAILURE() << "the page's fixture overrides DeviceValues for a twin without parameters";
        return {};
    }
    // Empties the twin so that WriteSendsEverySetting can tell a value the write sent from one the
    // twin already held. The requires clause checks that erase accepts a key taken from
    // parameters().
    virtual void ClearDevice() {
        if constexpr (requires { product->erase(product->parameters().begin()->first); })
            for (auto& [id, bytes] : product->parameters()) product->erase(id);
        else
            ADD_FAILURE() << "the page's fixture overrides ClearDevice for a twin without parameters it can erase";
    }
    // The page's "Set Default".
    virtual void SetDefault() { page.RestoreAllControls(); }

    // --- Helpers -----------------------------------------------------------
    Values PageValues() {
        // Keyed by wire id, so when two controls share an id, the later one in Controls() wins; a
        // control with no data gives an empty vector.
        Values v;
        for (auto& [id, c] : Controls()) v[id] = BytesOf(*c);
        return v;
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        // Texts come in the order the front end recorded the boxes, for use in failure messages.
        for (const auto& box : fe.messageBoxes()) texts.push_back(box.request.text);
        return texts;
    }
    // A fault of `kind` (sim::Fault's text) at the n-th frame the twin hears
    // from now on, 1 being the next.
    void FaultAt(const char* kind, std::uint64_t n) {
        // With framesHeard at 40 and n = 1, the fault covers frame 41 alone, because first and
        // last are set equal.
        sim::Fault f = sim::Fault::parse(kind);
        f.first = f.last = device.stats().framesHeard + n;
        device.addFault(f);
    }
    // Write, saying yes to the page's question where it asks one.
    bool Write() {
        // Affirmative makes the headless front end answer yes to a question the write raises.
        // DefaultButton is put back afterwards, so later calls in the test get the default answer
        // again.
        fe.setPolicy(ui::HeadlessFrontEnd::Policy::Affirmative);
        const bool written = page.WriteProduct();
        fe.setPolicy(ui::HeadlessFrontEnd::Policy::DefaultButton);
        return written;
    }

    // Declared first, so XDG_CONFIG_HOME already points at a temporary directory when the page is
    // constructed; it is restored only after every other member has been destroyed.
    ScopedConfigHome config;
    TempDir dir;
    ui::HeadlessFrontEnd fe;
    MainStandIn main;
    Page page;
    std::shared_ptr<Twin> product;
    sim::VirtualDevice device;
};

}  // namespace testsupport

// The conformance set: read fills every setting with the twin's values, write
// sends every setting, a save and open round trip, Set Default, a port that
// cannot be opened, a silent device.
#define VOKARA_PAGE_CONFORMANCE(Fixture)                                                              \
    TEST_F(Fixture, ReadFillsEverySettingWithTheTwinsValues) {                                        \
        ASSERT_TRUE(this->page.ReadProduct()) << this->BoxTexts().front();                            \
        const auto device = this->DeviceValues();                                                     \
        for (auto& [id, bytes] : this->PageValues()) {                                                \
            ASSERT_TRUE(device.count(id)) << "the twin has no parameter " << id;                      \
            EXPECT_EQ(bytes, device.at(id)) << "parameter " << id;                                    \
        }                                                                                             \
        EXPECT_FALSE(this->page.IsPortOpen());                                                        \
        EXPECT_TRUE(this->page.IsWindowEnabled());                                                    \
    }                                                                                                 \
    TEST_F(Fixture, WriteSendsEverySetting) {                                                         \
        ASSERT_TRUE(this->page.ReadProduct());                                                        \
        const auto shown = this->PageValues();                                                        \
        this->ClearDevice();                                                                          \
        ASSERT_TRUE(this->Write()) << this->BoxTexts().back();                                        \
        const auto device = this->DeviceValues();                                                     \
        for (auto& [id, control] : this->Controls()) {                                                \
            if (control->m_bSend)                                                                     \
                EXPECT_EQ(device.count(id) ? device.at(id) : testsupport::Bytes{}, shown.at(id)) << id; \
            else                                                                                      \
                EXPECT_FALSE(device.count(id)) << "read-only parameter " << id << " was written";     \
        }                                                                                             \
    }                                                                                                 \
    TEST_F(Fixture, SaveAndOpenGiveBackEverySetting) {                                                \
        ASSERT_TRUE(this->page.ReadProduct());                                                        \
        const auto shown = this->PageValues();                                                        \
        const std::string file = (this->dir.path() / ("s." + this->page.GetFileExtension())).string(); \
        ASSERT_EQ(this->page.SaveSettings(file), file);                                               \
        this->SetDefault();                                                                           \
        ASSERT_EQ(this->page.OpenSettings(file), file);                                               \
        EXPECT_EQ(this->PageValues(), shown);                                                         \
        EXPECT_TRUE(this->fe.messageBoxes().empty()) << this->BoxTexts().front();                     \
    }                                                                                                 \
    TEST_F(Fixture, SetDefaultGivesBackTheStartValues) {                                              \
        const auto start = this->PageValues();                                                        \
        ASSERT_TRUE(this->page.ReadProduct());                                                        \
        this->SetDefault();                                                                           \
        EXPECT_EQ(this->PageValues(), start);                                                         \
    }                                                                                                 \
    TEST_F(Fixture, APortThatCannotBeOpenedIsSaidSo) {                                                \
        CDialogP_VK::SetPortOverride((this->dir.path() / "no-such-port").string());                   \
        const auto start = this->PageValues();                                                        \
        EXPECT_FALSE(this->page.ReadProduct());                                                       \
        ASSERT_EQ(this->fe.messageBoxes().size(), 1u);                                                \
        EXPECT_EQ(this->BoxTexts()[0].rfind("Could not open serial port!\n", 0), 0u);                 \
        EXPECT_EQ(this->PageValues(), start);                                                         \
        EXPECT_FALSE(this->page.IsPortOpen());                                                        \
        EXPECT_TRUE(this->page.IsWindowEnabled());                                                    \
    }                                                                                                 \
    TEST_F(Fixture, ASilentDeviceIsOneFailureAndThePortIsClosed) {                                    \
        this->device.addFault(sim::Fault::parse("silent"));                                           \
        const auto start = this->PageValues();                                                        \
        EXPECT_FALSE(this->page.ReadProduct());                                                       \
        EXPECT_EQ(this->fe.messageBoxes().size(), 1u);                                                \
        EXPECT_EQ(this->PageValues(), start);                                                         \
        EXPECT_FALSE(this->page.IsPortOpen());                                                        \
        EXPECT_TRUE(this->page.IsWindowEnabled());                                                    \
    }
