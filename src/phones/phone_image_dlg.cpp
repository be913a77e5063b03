/*
 * Runs the page of a telephone whose settings sit in a byte image. The constructor builds the
 * template from the model and binds the model's settings table. OnInitDialog puts the start values
 * in and backs them up, so Set Default can restore them. The Read, Write and Erase buttons open
 * the port and run inside Transfer, between the begin- and end-programming commands. Each sends
 * one command per byte and moves the progress bar to that byte's address. BuildImage and ShowImage
 * convert between the controls and PhoneImage values. Write runs CheckFields before opening the
 * port and stops at the first text the image can't hold.
 */
#include "phones/phone_image_dlg.h"

#include <cstdio>

#include "framework/show_product_dlg.h"
#include "ui/requests.h"

namespace {

std::string PadTwo(std::string s) {
    while (s.size() < 2) s.insert(s.begin(), '0');
    return s;
}

// The software version as the telephone reports it: a minor number above 15
// is shown 6 less (0x13 shows 13).
std::string VersionText(std::uint16_t version) {
    int minor = version & 0xFF;
    // A minor byte of 0x13 is 19, shown as 13, so version 0x0113 reads "1.13". A minor of 10 to 15
    // is kept, so 0x010A reads "1.10".
    if (minor > 15) minor -= 6;
    char text[40];
    std::snprintf(text, sizeof text, "SW version  %d.%d ", version >> 8, minor);
    return text;
}

}  // namespace

CPhoneImageDlg::CPhoneImageDlg(const Model& model)
    : CDialogP_VK(BuildTemplate(model)), m_model(model), m_settings(model.settings()) {
    UseSettings(m_settings);
    BindControl(IDC_PROGRESS, m_progress);
    BindControl(IDC_STATUS_LED, m_statusLed);
    // The LED and progress bar are bound above before their addresses go to the status display,
    // which the base class then drives.
    SetStatusDisplay({&m_statusLed, &m_progress, IDC_STATUS_TEXT});
}

CPhoneImageDlg::~CPhoneImageDlg() { DestroyWindow(); }

bool CPhoneImageDlg::OnInitDialog() {
    CDialogP_VK::OnInitDialog();
    SetLamp(CStaticLED::kIdle);
    // The start values go in before BackupAllControls records the controls. SetDefault restores
    // that backup, so this order is what makes Set Default give the start values.
    m_settings.ApplyStartValues();
    BackupAllControls();
    SetFocus(IDC_PHONE[0]);
    return true;
}

void CPhoneImageDlg::OnShowWindow(bool show) {
    CDialogP_VK::OnShowWindow(show);
    // Each time the page appears, focus returns to the first phone number.
    if (show) SetFocus(IDC_PHONE[0]);
}

// --- Image and controls ------------------------------------------------------------

PhoneImage CPhoneImageDlg::BuildImage() const {
    PhoneImage::Values v;
    // Only Edit rows are read, keyed by control id. A field the model lacks has no text, and
    // Encode leaves it blank.
    for (const SettingRow& row : m_settings.Rows())
        if (row.kind == SettingRow::Kind::Edit) v.texts[row.id] = GetDlgItemText(row.id);
    // A selection outside the call types, such as no selection, is written as 0 by Encode.
    for (int i = 0; i < 4; ++i) v.callTypes[static_cast<std::size_t>(i)] = Item<CComboBoxDv>(IDC_CALL_TYPE[i]).GetCurSel();
    v.detectDialtone = IsDlgButtonChecked(IDC_DETECT_DIALTONE) != 0;
    v.receipt = IsDlgButtonChecked(IDC_RECEIPT) != 0;
    return PhoneImage::Encode(v);
}

void CPhoneImageDlg::ShowImage(const PhoneImage& image) {
    const PhoneImage::Values v = image.Decode();
    for (const SettingRow& row : m_settings.Rows())
        if (row.kind == SettingRow::Kind::Edit) Field(row.id).SetText(v.texts.at(row.id));
    for (int i = 0; i < 4; ++i)
        m_settings.Get<CComboBoxDv>(IDC_CALL_TYPE[i]).SetCurSel(v.callTypes[static_cast<std::size_t>(i)]);
    m_settings.Get<CButtonDv>(IDC_DETECT_DIALTONE).SetCheckValue(v.detectDialtone ? 1 : 0);
    m_settings.Get<CButtonDv>(IDC_RECEIPT).SetCheckValue(v.receipt ? 1 : 0);
}

bool CPhoneImageDlg::CheckFields() {
    for (const PhoneImage::TextField& f : PhoneImage::kTextFields) {
        // Fields the model does not show are skipped, so both models share one loop.
        if (!HasField(f.controlId)) continue;
        CEditDv& edit = Field(f.controlId);
        if (PhoneImage::Holds(f, edit.GetText())) continue;
        // Days, rings and unit take decimal digits only, so they get the shorter message.
        const bool digitsOnly = f.kind != PhoneImage::FieldKind::Digits;
        MessageBox(GetControlLabel(f.controlId) + ": the telephone takes at most " + std::to_string(f.MaxLength()) +
                       (digitsOnly ? " digits here." : " characters here, digits and \"*\"."),
                   {}, ui::MB_OK | ui::MB_ICONEXCLAMATION);
        // Focus goes to the first failing field, and the check stops there.
        SetFocus(f.controlId);
        return false;
    }
    return true;
}

// --- Device operations -------------------------------------------------------------

void CPhoneImageDlg::EndOperation(bool) {
    // Runs after each operation, completed or not, so the port is closed and the status cleared
    // either way.
    ClosePort();
    m_progress.SetPos(0);
    SetStatusText("");
    SetLamp(CStaticLED::kIdle);
}

template <class F>
bool CPhoneImageDlg::Transfer(const char* status, F&& transfer) {
    return RunOnOpenPort([&] {
        m_progress.SetRange(0, basso::kLastEraseAddress);
        m_progress.SetPos(0);
        SetLamp(CStaticLED::kWorking);
        SetStatusText(status);
        // Begin programming precedes every transfer; the reply value is not used.
        m_link.sendCommand(basso::kCmdBeginProgramming, 0, basso::kReplyTimeoutMs);
        transfer();
        // Reached only when everything went through: after a failure the
        // telephone is not told that programming has ended.
        m_link.sendCommand(basso::kCmdEndProgramming, 0, basso::kReplyTimeoutMs);
    });
}

bool CPhoneImageDlg::Read() {
    if (!OpenPort(GetLocalPort(), GetBaudRate())) return false;
    return Transfer(kReading, [this] {
        // The version is read and shown before any image byte.
        const std::uint16_t version = m_link.sendCommand(basso::kCmdVersion, 0, basso::kReplyTimeoutMs);
        SetDlgItemText(m_model.versionTextId, VersionText(version));
        PhoneImage image;
        // One read command per address from 0 to kImageSize - 1; the reply's low byte is the
        // stored byte.
        for (int a = 0; a < basso::kImageSize; ++a) {
            image.Set(a, static_cast<std::uint8_t>(
                             m_link.sendCommand(basso::kCmdReadByte, static_cast<std::uint16_t>(a), basso::kReplyTimeoutMs)));
            m_progress.SetPos(a);
        }
        // These run only after the last byte, so a read that fails part way leaves the controls
        // unchanged.
        SetLamp(CStaticLED::kConnected);
        SetStatusText(kConnected);
        ShowImage(image);
    });
}

void CPhoneImageDlg::WriteImage(const PhoneImage& image, int last) {
    SetLamp(CStaticLED::kConnected);
    for (int a = 0; a <= last; ++a) {
        // The reserved bytes are never written, whatever the image holds there.
        if (a >= basso::kReservedAddress && a < basso::kReservedAddress + basso::kReservedCount) continue;
        // The argument carries the value in the high byte and the address in the low byte: 0x12 at
        // address 5 sends 0x1205.
        m_link.sendCommand(basso::kCmdWriteByte, static_cast<std::uint16_t>(image[a] << 8 | a), basso::kReplyTimeoutMs);
        m_progress.SetPos(a);
    }
}

bool CPhoneImageDlg::Write() {
    // Days and rings are padded in the controls themselves, so the user sees "05". An empty field
    // becomes "00" and is then written as zero.
    for (int id : {IDC_TEST_DAYS, IDC_RINGS}) Field(id).SetText(PadTwo(Field(id).GetText()));
    if (!CheckFields()) return false;
    if (!OpenPort(GetLocalPort(), GetBaudRate())) return false;
    // The question comes after the port has opened, and the default button is No. Answering No
    // closes the port and writes nothing.
    if (MessageBox(kWriteQuestion, kQuestionCaption, ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES) {
        ClosePort();
        return false;
    }
    // The whole image, addresses 0 to kImageSize - 1, is built from the controls before the
    // transfer starts.
    const PhoneImage image = BuildImage();
    return Transfer(kWriting, [&] { WriteImage(image, basso::kImageSize - 1); });
}

bool CPhoneImageDlg::Erase() {
    if (!OpenPort(GetLocalPort(), GetBaudRate())) return false;
    if (MessageBox(kEraseQuestion, kQuestionCaption, ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES) {
        ClosePort();
        return false;
    }
    return Transfer(kErasing, [this] {
        // The erase stops at kLastEraseAddress, and the controls return to the start values only
        // after every byte is written.
        WriteImage(PhoneImage::EraseImage(), basso::kLastEraseAddress);
        m_settings.ApplyStartValues();
    });
}

void CPhoneImageDlg::ShowProduct() {
    ShowProductDlg dlg;
    dlg.Show(m_model.productPicture, m_model.productName, this);
}

// --- Notifications -----------------------------------------------------------------

void CPhoneImageDlg::OnNotify(const ui::Notification& n) {
    if (n.code != ui::Notify::Clicked) {
        CDialogP_VK::OnNotify(n);
        return;
    }
    switch (n.id) {
        case IDC_DETECT_DIALTONE:
            // Warns only when the click has just unchecked dialtone detection; the click itself
            // stands.
            if (!IsDlgButtonChecked(IDC_DETECT_DIALTONE)) MessageBox(kDialtoneWarning, {}, ui::MB_OK | ui::MB_ICONEXCLAMATION);
            return;
        case IDC_READ: Read(); return;
        case IDC_WRITE: Write(); return;
        case IDC_SET_DEFAULT: SetDefault(); return;
        case IDC_ERASE: Erase(); return;
        case IDC_SAVE_FILE: SaveSettings(""); return;
        case IDC_OPEN_FILE: OpenSettings(""); return;
        case IDC_SHOW_PRODUCT: ShowProduct(); return;
        default:
            // Buttons not handled here go to the model, such as Test Alarm, and then to the base
            // dialog.
            if (!OnModelButton(n.id)) CDialogP_VK::OnNotify(n);
            return;
    }
}
