#include "phones/phone_image_dlg.h"

#include <cstdio>

#include "framework/show_product_dlg.h"
#include "ui/requests.h"

namespace {

constexpr const char* kPhoneNames[4] = {"Primary", "Secondary", "Third", "Fourth"};

bool IsBassoField(int id) {
    return id == CPhoneImageDlg::IDC_BATTERY || id == CPhoneImageDlg::IDC_ALARM_CODE_2 || id == CPhoneImageDlg::IDC_USER;
}

std::string PadTwo(std::string s) {
    while (s.size() < 2) s.insert(s.begin(), '0');
    return s;
}

// The software version as the telephone reports it: a minor number above 15
// is shown 6 less (0x13 shows 13).
std::string VersionText(std::uint16_t version) {
    int minor = version & 0xFF;
    if (minor > 15) minor -= 6;
    char text[40];
    std::snprintf(text, sizeof text, "SW version  %d.%d ", version >> 8, minor);
    return text;
}

}  // namespace

CPhoneImageDlg::CPhoneImageDlg(const Model& model) : CDialogP_VK(BuildTemplate(model)), m_model(model) {
    std::size_t next = 0;
    for (const PhoneImage::TextField& f : PhoneImage::kTextFields) {
        if (IsBassoField(f.controlId) && !model.basso) continue;
        CEditDv* edit = nullptr;
        switch (f.kind) {
            case PhoneImage::FieldKind::Digits: edit = &m_digits[next++]; break;
            case PhoneImage::FieldKind::Days: edit = &m_testDays; break;
            case PhoneImage::FieldKind::Rings: edit = &m_rings; break;
            case PhoneImage::FieldKind::Unit: edit = &m_unit; break;
        }
        m_fields[f.controlId] = edit;
        BindControl(f.controlId, *edit);
    }
    for (int i = 0; i < 4; ++i) BindControl(IDC_CALL_TYPE[i], m_callType[i]);
    BindControl(IDC_DETECT_DIALTONE, m_detectDialtone);
    BindControl(IDC_RECEIPT, m_receipt);
    BindControl(IDC_PROGRESS, m_progress);
    BindControl(IDC_STATUS_LED, m_statusLed);
    SetStatusDisplay({&m_statusLed, &m_progress, IDC_STATUS_TEXT});
}

CPhoneImageDlg::~CPhoneImageDlg() { DestroyWindow(); }

bool CPhoneImageDlg::OnInitDialog() {
    CDialogP_VK::OnInitDialog();
    SetLamp(CStaticLED::kIdle);
    // What a field can take: the characters its bytes hold, as many as fit.
    for (const PhoneImage::TextField& f : PhoneImage::kTextFields) {
        if (!HasField(f.controlId)) continue;
        CEditDv& edit = *m_fields[f.controlId];
        edit.SetLimitText(static_cast<std::size_t>(f.MaxLength()));
        edit.SetMaxLength(f.MaxLength());
        edit.SetAllowEmpty(true);
    }
    SetFactoryDefaults();
    BackupAllControls();
    SetFocus(IDC_PHONE[0]);
    return true;
}

void CPhoneImageDlg::SetFactoryDefaults() {
    for (auto& [id, edit] : m_fields) edit->SetText("");
    Field(IDC_PIN).SetText("5829");
    m_unit.SetText("0");
    m_rings.SetText("2");
    m_testDays.SetText("00");
    static constexpr int kCallTypes[4] = {0, 0, 1, 1};  // P100, P100, VOICE, VOICE
    for (int i = 0; i < 4; ++i) m_callType[i].SetCurSel(kCallTypes[i]);
    m_detectDialtone.SetCheckValue(1);
    m_receipt.SetCheckValue(0);
}

void CPhoneImageDlg::OnShowWindow(bool show) {
    CDialogP_VK::OnShowWindow(show);
    if (show) SetFocus(IDC_PHONE[0]);
}

std::string CPhoneImageDlg::GetControlLabel(int id) const {
    for (int i = 0; i < 4; ++i)
        if (id == IDC_CALL_TYPE[i]) return std::string(kPhoneNames[i]) + " call type";
    switch (id) {
        case IDC_PIN: return "PIN code";
        case IDC_UNIT: return "Unit number";
        case IDC_TEST_DAYS: return "Time between tests (days)";
        case IDC_RINGS: return "Auto answer after (rings)";
        default: return CDialogP_VK::GetControlLabel(id);
    }
}

// --- Image and controls ------------------------------------------------------------

PhoneImage CPhoneImageDlg::BuildImage() const {
    PhoneImage::Values v;
    for (const auto& [id, edit] : m_fields) v.texts[id] = edit->GetText();
    for (int i = 0; i < 4; ++i) v.callTypes[static_cast<std::size_t>(i)] = m_callType[i].GetCurSel();
    v.detectDialtone = m_detectDialtone.IsChecked();
    v.receipt = m_receipt.IsChecked();
    return PhoneImage::Encode(v);
}

void CPhoneImageDlg::ShowImage(const PhoneImage& image) {
    const PhoneImage::Values v = image.Decode();
    for (auto& [id, edit] : m_fields) edit->SetText(v.texts.at(id));
    for (int i = 0; i < 4; ++i) m_callType[i].SetCurSel(v.callTypes[static_cast<std::size_t>(i)]);
    m_detectDialtone.SetCheckValue(v.detectDialtone ? 1 : 0);
    m_receipt.SetCheckValue(v.receipt ? 1 : 0);
}

bool CPhoneImageDlg::CheckFields() {
    for (const PhoneImage::TextField& f : PhoneImage::kTextFields) {
        if (!HasField(f.controlId)) continue;
        CEditDv& edit = Field(f.controlId);
        if (PhoneImage::Holds(f, edit.GetText())) continue;
        const bool digitsOnly = f.kind != PhoneImage::FieldKind::Digits;
        MessageBox(GetControlLabel(f.controlId) + ": the telephone takes at most " + std::to_string(f.MaxLength()) +
                       (digitsOnly ? " digits here." : " characters here, digits and \"*\"."),
                   {}, ui::MB_OK | ui::MB_ICONEXCLAMATION);
        SetFocus(f.controlId);
        return false;
    }
    return true;
}

// --- Device operations -------------------------------------------------------------

void CPhoneImageDlg::EndOperation(bool) {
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
        const std::uint16_t version = m_link.sendCommand(basso::kCmdVersion, 0, basso::kReplyTimeoutMs);
        SetDlgItemText(m_model.versionTextId, VersionText(version));
        PhoneImage image;
        for (int a = 0; a < basso::kImageSize; ++a) {
            image.Set(a, static_cast<std::uint8_t>(
                             m_link.sendCommand(basso::kCmdReadByte, static_cast<std::uint16_t>(a), basso::kReplyTimeoutMs)));
            m_progress.SetPos(a);
        }
        SetLamp(CStaticLED::kConnected);
        SetStatusText(kConnected);
        ShowImage(image);
    });
}

void CPhoneImageDlg::WriteImage(const PhoneImage& image, int last) {
    SetLamp(CStaticLED::kConnected);
    for (int a = 0; a <= last; ++a) {
        if (a >= basso::kReservedAddress && a < basso::kReservedAddress + basso::kReservedCount) continue;
        m_link.sendCommand(basso::kCmdWriteByte, static_cast<std::uint16_t>(image[a] << 8 | a), basso::kReplyTimeoutMs);
        m_progress.SetPos(a);
    }
}

bool CPhoneImageDlg::Write() {
    m_testDays.SetText(PadTwo(m_testDays.GetText()));
    m_rings.SetText(PadTwo(m_rings.GetText()));
    if (!CheckFields()) return false;
    if (!OpenPort(GetLocalPort(), GetBaudRate())) return false;
    if (MessageBox(kWriteQuestion, kQuestionCaption, ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES) {
        ClosePort();
        return false;
    }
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
        WriteImage(PhoneImage::EraseImage(), basso::kLastEraseAddress);
        SetFactoryDefaults();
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
            if (!m_detectDialtone.IsChecked()) MessageBox(kDialtoneWarning, {}, ui::MB_OK | ui::MB_ICONEXCLAMATION);
            return;
        case IDC_READ: Read(); return;
        case IDC_WRITE: Write(); return;
        case IDC_SET_DEFAULT: SetDefault(); return;
        case IDC_ERASE: Erase(); return;
        case IDC_SAVE_FILE: SaveSettings(""); return;
        case IDC_OPEN_FILE: OpenSettings(""); return;
        case IDC_SHOW_PRODUCT: ShowProduct(); return;
        default:
            if (!OnModelButton(n.id)) CDialogP_VK::OnNotify(n);
            return;
    }
}
