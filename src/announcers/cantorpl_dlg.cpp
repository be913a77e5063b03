/*
 * Drives the parallel announcer page on top of the shared DovOrovovOva base. The input-type combo
 * and the floor count decide how many of the 8 input lines carry the floor code, and the labels
 * beside the lines follow every change. BuildConfig and ParseConfig map the type and the trigger
 * to bytes 1 and 2 of the configuration block. Connect runs the identification queries before it
 * marks the page connected.
 */
#include "announcers/cantorpl_dlg.h"

#include "announcers/cantor_identity.h"
#include "announcers/cantor_input_code.h"
#include "announcers/cantorpl_settings.h"
#include "framework/show_product_dlg.h"

CCantorpl::CCantorpl() : DovOrovovOva(Template()), m_settings(CantorplSettings()) { UseSettings(m_settings); }

CCantorpl::~CCantorpl() { DestroyWindow(); }

bool CCantorpl::OnInitDialog() {
    // Start values must be in the controls before the base init backs them up as the defaults.
    m_settings.ApplyStartValues();
    return DovOrovovOva::OnInitDialog();
}

int CCantorpl::GetInputTypeIndex() {
    const int sel = InputType().GetCurSel();
    // A combo with nothing selected (-1), or an index past Gray, counts as binary.
    return sel >= 0 && sel <= CantorInputCode::kGray ? sel : CantorInputCode::kBinary;
}

std::uint8_t CCantorpl::GetInputCount() {
    return CantorInputCode::InputCount(static_cast<CantorInputCode::Type>(GetInputTypeIndex()), Floors().GetInt());
}

void CCantorpl::SetInputCount(std::uint8_t n) {
    const auto type = static_cast<CantorInputCode::Type>(GetInputTypeIndex());
    // Example: 4 lines of binary show 15 floors, while 4 lines of decimal show 4.
    Floors().SetText(std::to_string(CantorInputCode::FloorsFor(type, n)));
}

void CCantorpl::UpdateControls() {
    DovOrovovOva::UpdateControls();
    const int n = GetInputCount();
    const std::string type = InputType().GetWindowText();
    // Example: binary with 15 floors gives n = 4, so inputs 1 to 4 read "input 1 = Binary 1" and
    // so on, and inputs 5 to 8 read "Fixed message 1" to "Fixed message 4".
    for (int i = 1; i <= 8; ++i) SetDlgItemText(IDC_INPUT_LABEL[i - 1], CantorInputCode::InputLabel(i, n, type));
}

void CCantorpl::BuildConfig(ConfigBlock& block) {
    block.bytes[cantor::kOffPresent] = cantor::kConfigPresent;
    // Only bytes 0 to 2 belong to the model; MakeConfigBlock writes the shared bytes after this
    // call.
    block.bytes[cantor::kOffModel1] = static_cast<std::uint8_t>(GetInputTypeIndex());
    block.bytes[cantor::kOffModel2] = static_cast<std::uint8_t>(Trigger().GetCheckValue());
}

void CCantorpl::ParseConfig(const ConfigBlock& block) {
    const std::uint8_t type = block.bytes[cantor::kOffModel1];
    // A type byte of 3 or more falls back to binary.
    InputType().SetCurSel(type < 3 ? type : 0);
    Trigger().SetCheckValue(block.bytes[cantor::kOffModel2]);
}

void CCantorpl::LoadDefaults() { RestoreAllControls(); }

bool CCantorpl::Connect(unsigned port, std::uint32_t baud) {
    if (!OpenPort(port, baud)) return false;
    // With the port open, the base refresh stops before enabling controls, but the input labels
    // are still redrawn.
    UpdateControls();
    // The first step that throws ends the sequence; RunIdentification then shows its message and
    // ends the operation, and Connect returns false.
    if (!RunIdentification([this] {
            const std::uint16_t v = m_link.sendCommand(cantor::kCmdVersion, 0, cantor::kQueryTimeoutMs);
            if (!CantorIdentity::IsSupportedVersion(v)) throw JException(cantor::kSwTypeUnknown);
            const std::uint8_t type =
                static_cast<std::uint8_t>(m_link.sendCommand(cantor::kCmdSoftwareType, 0, cantor::kQueryTimeoutMs));
            const auto typeLabel = CantorIdentity::SoftwareTypeLabel(type);
            if (!typeLabel) throw JException(cantor::kSwTypeKBus);
            SetDlgItemText(IDC_SW_TYPE, *typeLabel);
            const std::uint16_t h = m_link.sendCommand(cantor::kCmdHardware, 0, cantor::kQueryTimeoutMs);
            if (h != cantor::kHardware) throw JException(cantor::kBadHardware);
            SetDlgItemText(IDC_HW, CantorIdentity::HardwareLabel(h));
            SetDlgItemText(IDC_SW, CantorIdentity::VersionLabel(
                                       m_link.sendCommand(cantor::kCmdVersion, 0, cantor::kQueryTimeoutMs)));
            // Versions that passed the check with major 1 get no date query; only major 2 and up
            // are asked.
            if (v >> 8 <= 1)
                SetDlgItemText(IDC_SW_DATE, CantorIdentity::kDateUnknown);
            else
                SetDlgItemText(IDC_SW_DATE, CantorIdentity::DateLabel(
                                                m_link.sendCommand(cantor::kCmdDate, 0, cantor::kDateTimeoutMs)));
            ReadMemoryInformation();
        }))
        return false;
    UpdateControls();
    SetLamp(CStaticLED::kConnected);
    SetStatusText(cantor::kConnected);
    return true;
}

void CCantorpl::OnNotify(const ui::Notification& n) {
    if (n.id == IDC_SHOW_PRODUCT && n.code == ui::Notify::Clicked) {
        ShowProductDlg().Show(IDB_PICTURE, kPictureCaption, this);
        return;
    }
    // Type and floor changes redraw the input labels at once; leaving the floor box normalizes its
    // text first.
    if (n.id == IDC_INPUT_TYPE && n.code == ui::Notify::SelChange) return UpdateControls();
    if (n.id == IDC_FLOORS && n.code == ui::Notify::TextChanged) return UpdateControls();
    if (n.id == IDC_FLOORS && n.code == ui::Notify::KillFocus) {
        Floors().Normalize();
        return UpdateControls();
    }
    DovOrovovOva::OnNotify(n);
}
