/*
 * Implements the Pavo1 page on top of the shared floor display page. It adds the K-Bus advanced
 * flag and its two bus-address fields, the input type radio group and rotation of the text
 * messages. It also handles talking to the device: identification, reading and writing. Each
 * transfer goes through RunTransfer. The shared page's display data is moved with the selected
 * codec, and the bus address bytes are moved separately at their own memory addresses. The K-Bus
 * flag is kept outside DisplaySettings: it is ORed into the flags byte after the shared store and
 * read back after the shared load.
 */
#include "displays/pavo1_dlg.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "displays/pavo1_settings.h"
#include "framework/show_product_dlg.h"
#include "ui/requests.h"
#include "ui/spin.h"

namespace {

// The bus address fields and the display memory they live at.
constexpr std::pair<int, std::uint16_t> kBusAddresses[] = {{CPavo1Dlg::IDC_BUS_HIGH, pavo1::kAddrBusHigh},
                                                           {CPavo1Dlg::IDC_BUS_LOW, pavo1::kAddrBusLow}};

}  // namespace

// The setting controls are built from the Pavo1Settings table and handed to the shared page, which
// uses them to bind and save controls.
CPavo1Dlg::CPavo1Dlg() : CPavoDlg(Template()), m_settingControls(Pavo1Settings()) { UseSettings(m_settingControls); }

CPavo1Dlg::~CPavo1Dlg() { DestroyWindow(); }

bool CPavo1Dlg::OnInitDialog() {
    // The table's start values are applied before the shared page initialises the dialog.
    m_settingControls.ApplyStartValues();
    return CPavoDlg::OnInitDialog();
}

// --- Page operations ------------------------------------------------------------------

void CPavo1Dlg::UpdateControls() {
    // The shared page updates its controls first, and then the bus-address fields follow the K-Bus
    // check.
    CPavoDlg::UpdateControls();
    EnableBusAddresses();
}

void CPavo1Dlg::EnableBusAddresses() {
    // The two address edits and their labels are enabled only while K-Bus advanced mode is
    // checked.
    const bool advanced = KBus().IsChecked();
    for (int id : {IDC_BUS_HIGH, IDC_BUS_LOW, IDC_BUS_HIGH_LABEL, IDC_BUS_LOW_LABEL}) EnableDlgItem(id, advanced);
}

int CPavo1Dlg::GetInputType() {
    // No checked button, or any unexpected id, counts as binary.
    switch (GetCheckedRadioButton(IDC_BINARY, IDC_ONE_PER_FLOOR)) {
        case IDC_GRAY: return 1;
        case IDC_ONE_PER_FLOOR: return 2;
        default: return 0;
    }
}

void CPavo1Dlg::SetInputType(int type) {
    CPavoDlg::SetInputType(type);
    const int ids[] = {IDC_BINARY, IDC_GRAY, IDC_ONE_PER_FLOOR};
    // The button is chosen from the settings' input type as it stands after the shared call, not
    // from `type`, so that value must lie between 0 and 2.
    CheckRadioButton(IDC_BINARY, IDC_ONE_PER_FLOOR, ids[GetSettings().inputType]);
}

void CPavo1Dlg::StoreDisplayData(CPavoCodec& codec) {
    CPavoDlg::StoreDisplayData(codec);
    // The shared store builds the flags byte from zero, so the K-Bus bit has to be added after it.
    if (KBus().IsChecked()) codec.Data()[pavo::kOffFlags] |= pavo::kFlagKBusAdvanced;
}

void CPavo1Dlg::LoadDisplayData(CPavoCodec& codec) {
    CPavoDlg::LoadDisplayData(codec);
    // The check follows the flag in the loaded data, and the address fields are then enabled to
    // match.
    KBus().SetCheckValue((codec.Data()[pavo::kOffFlags] & pavo::kFlagKBusAdvanced) ? 1 : 0);
    EnableBusAddresses();
}

void CPavo1Dlg::RotateTexts(int delta) {
    // Edited fields are taken into the settings first so the rotation includes them. ShowFields
    // then puts the rotated texts back on the page.
    TakeFields();
    auto& texts = GetSettings().texts;
    // With texts A B … J, a negative step gives B … J A. A positive step rotates the reversed
    // range and gives J A B … I.
    if (delta < 0)
        std::rotate(texts.begin(), texts.begin() + 1, texts.end());
    else
        std::rotate(texts.rbegin(), texts.rbegin() + 1, texts.rend());
    ShowFields();
}

void CPavo1Dlg::ShowProduct() { ShowProductDlg().Show(IDB_PICTURE, kPictureCaption, this); }

// --- Device operations ------------------------------------------------------------------

bool CPavo1Dlg::Identify() {
    // Reports the reason and answers false, so every refusal ends the identification.
    auto refuse = [](const std::string& text) {
        ui::AfxMessageBox(text);
        return false;
    };
    std::uint16_t identity = 0;
    if (auto failure = CatchFailure([&] { identity = m_link.sendCommand(pavo::kCmdIdentify, 0, pavo::kReplyTimeoutMs); }))
        return refuse(pavo1::kNotDetected + *failure);
    // The reply's high byte is the model and its low byte the variant.
    if ((identity >> 8) != pavo1::kModel) return refuse(pavo1::kNotPavo1);
    switch (identity & 0xFF) {
        case pavo1::kVariantPlain:
            return true;
        case pavo1::kVariantOne:
        case pavo1::kVariantKBus:
            // These variants answer the version query before anything else;
            // a display that falls silent here is not there after all.
            if (auto failure = CatchFailure([&] { m_link.sendCommand(pavo::kCmdVersion, 0, pavo::kReplyTimeoutMs); }))
                return refuse(pavo1::kNotDetected + *failure);
            return true;
        default:
            return refuse(pavo1::kNotPavo1);
    }
}

bool CPavo1Dlg::ReadDevice() {
    TakeFields();
    // A fresh read resets the progress bar to the range 0 to 125.
    m_progress.SetRange(0, 125);
    m_progress.SetPos(0);
    return RunTransfer(pavo1::kConnecting, [this] {
        std::uint16_t version = 0;
        CPavoCodec& codec = SelectCodec(version);
        char text[32];
        // The version prints as high byte dot two-digit low byte, so 0x0105 gives "SW version:
        // 1.05".
        std::snprintf(text, sizeof text, pavo1::kVersionFormat, version >> 8, version & 0xFF);
        SetDlgItemText(IDC_SW_VERSION, text);
        m_link.sendCommand(pavo::kCmdBegin, 0, pavo::kReplyTimeoutMs);
        SetLamp(CStaticLED::kConnected);
        SetStatusText(pavo1::kReading);
        ShowFields();
        codec.ReadFromDevice(m_link, &m_progress);
        // A K-Bus display outside advanced mode has no floor to chime at.
        auto& d = codec.Data();
        // Clearing the chime byte makes the page show "IN CAR".
        if ((GetFeatureBits() & pavo::kFeatureBit) && !(d[pavo::kOffFlags] & pavo::kFlagKBusAdvanced))
            d[pavo::kOffArrivalChime] = 0;
        LoadDisplayData(codec);
        // The bus addresses live in display memory, outside the codec's data, so each is read as a
        // single byte and normalised in its field.
        for (auto [id, address] : kBusAddresses) {
            BusAddress(id).SetText(std::to_string(CPavoCodec::ReadByte(m_link, address)));
            BusAddress(id).Normalize();
        }
        m_link.sendCommand(pavo::kCmdVersion, 0, pavo::kReplyTimeoutMs);
        SetStatusText("");
        SetLamp(CStaticLED::kIdle);
        ShowFields();
    });
}

bool CPavo1Dlg::WriteDevice() {
    TakeFields();
    // Nothing is sent unless the user confirms with OK.
    if (ui::AfxMessageBox(pavo1::kWriteQuestion, ui::MB_OKCANCEL | ui::MB_ICONQUESTION) != ui::IDOK) return false;
    return RunTransfer(pavo1::kConnecting, [this] {
        std::uint16_t version = 0;
        CPavoCodec& codec = SelectCodec(version);
        m_link.sendCommand(pavo::kCmdBegin, 0, pavo::kReplyTimeoutMs);
        SetLamp(CStaticLED::kConnected);
        // The page is stored into the codec before the write, so the device receives the current
        // fields and K-Bus flag.
        StoreDisplayData(codec);
        SetStatusText(pavo1::kWriting);
        ShowFields();
        codec.WriteToDevice(m_link, &m_progress);
        for (auto [id, address] : kBusAddresses) {
            // The field is normalised before GetInt, so the word written is the normalised value.
            BusAddress(id).Normalize();
            CPavoCodec::WriteWord(m_link, address, static_cast<std::uint16_t>(BusAddress(id).GetInt()));
        }
        SetStatusText("");
        SetLamp(CStaticLED::kIdle);
        ShowFields();
    });
}

// --- Events ---------------------------------------------------------------------------

void CPavo1Dlg::OnNotify(const ui::Notification& n) {
    // Only these three page events are handled here. Every other notification goes to the shared
    // page.
    if (n.code == ui::Notify::Clicked && n.id == IDC_KBUS) return EnableBusAddresses();
    if (n.code == ui::Notify::Clicked && n.id == IDC_SHOW_PRODUCT) return ShowProduct();
    if (n.code == ui::Notify::SpinDelta && n.id == IDC_TEXT_SPIN) return RotateTexts(n.delta);
    CPavoDlg::OnNotify(n);
}
