/*
 * Implements the Cantor Bus page on top of DovOrovovOva. The labels and RS messages live in
 * m_data, and the trigger and editor fields live in the bound settings table. Selecting a row
 * copies that row's value into the editor fields; Apply copies the editor back into m_data and
 * redraws the lists. BuildConfig and ParseConfig convert between the page and the configuration
 * block, and GetObjectData and LoadConfigObject carry m_data in settings files. Connect must
 * identify the device before the page shows as connected, and AfterWrite sends a restart frame
 * once a write is done.
 */
#include "announcers/cantor_bus_dlg.h"

#include "announcers/cantor_bus_settings.h"
#include "announcers/cantor_identity.h"
#include "framework/show_product_dlg.h"
#include "link/device_link.h"

// m_settings is built from the CantorBusSettings table and handed to the base through UseSettings.
CCantorBus::CCantorBus() : DovOrovovOva(Template()), m_settings(CantorBusSettings()) { UseSettings(m_settings); }

CCantorBus::~CCantorBus() { DestroyWindow(); }

bool CCantorBus::OnInitDialog() {
    // Start values are applied before the base's initialisation runs, so the fields already hold
    // the table's starts (T1 address 40, bit 1).
    m_settings.ApplyStartValues();
    return DovOrovovOva::OnInitDialog();
}

void CCantorBus::AddListColumns() {
    // Column 4 follows the base's columns, and UpdateControls fills it for both lists.
    FloorList().InsertColumn(4, "Label", 50);
    // The RS column takes its width from the file names, so the list needs no horizontal scrolling.
    FixedList().SetColumnWidth(2, 135);
    FixedList().InsertColumn(4, "RS", 50);
}

void CCantorBus::UpdateControls() {
    DovOrovovOva::UpdateControls();
    // The list texts are redrawn from m_data on every call, even while the port is open.
    for (int f = 0; f < kFloorRows; ++f) FloorList().SetItemText(f, 4, m_data.labels[f]);
    for (int m = 0; m < kFixedRows; ++m) FixedList().SetItemText(m, 4, CantorBusData::RsText(m_data.rs[m]));
    if (IsPortOpen()) return;
    const bool own = OwnT2();
    EnableDlgItem(IDC_T2_ADDRESS, own);
    EnableDlgItem(IDC_T2_BIT, own);
    // Each Apply button is enabled only while its list has a selection.
    EnableDlgItem(IDC_APPLY_LABEL, GetSelectedFloor() != kNone);
    EnableDlgItem(IDC_APPLY_RS, GetSelectedFixed() != kNone);
}

void CCantorBus::OnFloorSelected() {
    FloorLabel().SetText(m_data.labels[GetSelectedFloor()]);
    SetFocus(IDC_FLOOR_LABEL);
}

void CCantorBus::OnFixedSelected() {
    const CantorBusData::RsMessage& rs = m_data.rs[GetSelectedFixed()];
    // Addresses below 5, such as the 0 of an unset message, show an empty box.
    Address(IDC_RS_ADDRESS).SetText(rs.address < kLowestShownAddress ? std::string() : std::to_string(rs.address));
    // The combo holds bits 1 to 4 at indices 0 to 3.
    Bit(IDC_RS_BIT).SetCurSel(rs.bit - 1);
}

void CCantorBus::ApplyFloorLabel() {
    if (GetSelectedFloor() == kNone) return;
    FloorLabel().Normalize();
    m_data.labels[GetSelectedFloor()] = FloorLabel().GetText();
    UpdateControls();
}

void CCantorBus::ApplyRsMessage() {
    if (GetSelectedFixed() == kNone) return;
    Address(IDC_RS_ADDRESS).Normalize();
    // The bit comes from the combo's text, not its index: "3" gives 3, and empty text gives 0
    // through atoi.
    const int bit = std::atoi(Bit(IDC_RS_BIT).GetWindowText().c_str());
    m_data.rs[GetSelectedFixed()] = {static_cast<std::uint8_t>(Address(IDC_RS_ADDRESS).GetInt()),
                                     static_cast<std::uint8_t>(bit)};
    UpdateControls();
}

void CCantorBus::AfterWrite() {
    // The bus announcer takes the new configuration on this frame; it answers nothing.
    const std::uint8_t frame[] = {cantor::kCmdBusRestart, 0, 0, DeviceLink::shortChecksum(cantor::kCmdBusRestart, 0, 0)};
    m_serialPort.PurgeRx();
    m_serialPort.Write(frame, sizeof frame);
    m_serialPort.Flush();
}

void CCantorBus::BuildConfig(ConfigBlock& block) {
    // The data parts are stored first, then the trigger bytes are written at their own offsets.
    m_data.StoreTo(block);
    const auto t1Address = static_cast<std::uint8_t>(Address(IDC_T1_ADDRESS).GetInt());
    const auto t1Bit = static_cast<std::uint8_t>(Bit(IDC_T1_BIT).GetCurSel() + 1);
    const bool own = OwnT2();
    block.bytes[cantor::kOffTrigger1] = t1Address;
    block.bytes[cantor::kOffTrigger1 + 1] = t1Bit;
    // Without an own T2, the T2 bytes copy T1: T1 40, bit 1 also writes T2 40, bit 1.
    block.bytes[cantor::kOffTrigger2] = own ? static_cast<std::uint8_t>(Address(IDC_T2_ADDRESS).GetInt()) : t1Address;
    block.bytes[cantor::kOffTrigger2 + 1] = own ? static_cast<std::uint8_t>(Bit(IDC_T2_BIT).GetCurSel() + 1) : t1Bit;
}

void CCantorBus::ParseConfig(const ConfigBlock& block) {
    const auto& b = block.bytes;
    Address(IDC_T1_ADDRESS).SetText(std::to_string(b[cantor::kOffTrigger1]));
    Address(IDC_T2_ADDRESS).SetText(std::to_string(b[cantor::kOffTrigger2]));
    Bit(IDC_T1_BIT).SetCurSel(b[cantor::kOffTrigger1 + 1] - 1);
    Bit(IDC_T2_BIT).SetCurSel(b[cantor::kOffTrigger2 + 1] - 1);
    // The checkbox is checked only when T2 differs from T1, which mirrors BuildConfig; a block
    // with equal triggers reloads as unchecked.
    Setting<CButtonDv>(IDC_T2_OWN).SetCheckValue(b[cantor::kOffTrigger1] != b[cantor::kOffTrigger2] ||
                                                 b[cantor::kOffTrigger1 + 1] != b[cantor::kOffTrigger2 + 1]);
    m_data = CantorBusData::LoadFrom(b.data(), b.size());
}

void CCantorBus::LoadDefaults() {
    RestoreAllControls();
    m_data = CantorBusData();
}

const std::uint8_t* CCantorBus::GetObjectData() {
    // The object holds a fresh block with only the present byte, the labels and the RS messages
    // filled; its trigger bytes stay at the block's defaults. The returned pointer is the base's
    // buffer, as set by SetObjectData.
    ConfigBlock block;
    m_data.StoreTo(block);
    SetObjectData(block.bytes.data(), static_cast<int>(block.bytes.size()));
    return m_pObjectData.get();
}

void CCantorBus::LoadConfigObject(const std::string& typeName, std::uint32_t length, const std::uint8_t* data) {
    // A matching object replaces all of m_data; every other type goes to the base.
    if (typeName == cantor::kBusObjectName) {
        m_data = CantorBusData::LoadFrom(data, length);
        return;
    }
    DovOrovovOva::LoadConfigObject(typeName, length, data);
}

std::vector<framework::DescribedSetting> CCantorBus::DescribeNamedObject(const std::string& typeName,
                                                                         std::span<const std::uint8_t> object) {
    // Any other object type gives an empty list.
    if (typeName != cantor::kBusObjectName) return {};
    return CantorBusData::LoadFrom(object.data(), object.size()).Describe();
}

bool CCantorBus::Connect(unsigned port, std::uint32_t baud) {
    if (!OpenPort(port, baud)) return false;
    UpdateControls();
    SetDlgItemText(IDC_SW_TYPE, cantor::kBusSwTypeLabel);
    // A hardware value other than kHardware, or a software type whose low byte is not kTypeKBus,
    // throws and stops identification; Connect then returns false without setting the lamp.
    if (!RunIdentification([this] {
            const std::uint16_t h = m_link.sendCommand(cantor::kCmdHardware, 0, cantor::kQueryTimeoutMs);
            if (h != cantor::kHardware) throw JException(cantor::kBusBadHardware);
            SetDlgItemText(IDC_HW, CantorIdentity::HardwareLabel(h));
            const std::uint16_t t = m_link.sendCommand(cantor::kCmdSoftwareType, 0, cantor::kBusTypeTimeoutMs);
            if ((t & 0xFF) != cantor::kTypeKBus) throw JException(cantor::kBusBadSoftware);
            SetDlgItemText(IDC_SW, CantorIdentity::VersionLabel(
                                       m_link.sendCommand(cantor::kCmdVersion, 0, cantor::kQueryTimeoutMs)));
            ReadMemoryInformation();
        }))
        return false;
    UpdateControls();
    SetLamp(CStaticLED::kConnected);
    SetStatusText(cantor::kConnected);
    return true;
}

void CCantorBus::OnNotify(const ui::Notification& n) {
    if (n.code == ui::Notify::Clicked) {
        switch (n.id) {
            // Clicks handled here return before the base sees them. A click on Own T2 only
            // refreshes which trigger fields are enabled.
            case IDC_SHOW_PRODUCT: ShowProductDlg().Show(IDB_PICTURE, kPictureCaption, this); return;
            case IDC_APPLY_LABEL: ApplyFloorLabel(); return;
            case IDC_APPLY_RS: ApplyRsMessage(); return;
            case IDC_T2_OWN: UpdateControls(); return;
            default: break;
        }
    }
    DovOrovovOva::OnNotify(n);
}
