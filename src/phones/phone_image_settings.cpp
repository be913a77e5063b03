/*
 * Builds, at compile time, the settings tables for the Alto and Basso pages, with one SettingRow
 * per control, and returns them as spans over static arrays that last for the whole run. Local
 * macros turn each control id into a row, and Chars takes the row's length from the memory's text
 * field table. The rows both models share come from one macro, and the Basso table adds three
 * fields after them. Every macro is undefined at the end so none leaks out of this file.
 */
#include "phones/phone_image_settings.h"

#include "phones/phone_image.h"
#include "phones/phone_image_dlg.h"

namespace {

using K = SettingRow::Kind;
using E = SettingRow::Encoding;
using D = CPhoneImageDlg;
// Flags for every edit row; the choice and check rows go without them.
constexpr unsigned kField = SettingRow::kCut | SettingRow::kAllowEmpty;
// The call type start values are entries of kCallTypeNames itself, so VirtualAlto::StartValues can
// look them up in that array again.
constexpr const char* kP100 = basso::kCallTypeNames[0];
constexpr const char* kVoice = basso::kCallTypeNames[1];

// The characters a field of the memory takes.
constexpr int Chars(int id) {
    // Searches PhoneImage::kTextFields for the control's entry; the search runs while the
    // constexpr tables below are built.
    for (const PhoneImage::TextField& f : PhoneImage::kTextFields)
        if (f.controlId == id) return f.MaxLength();
    // No text field has this id, so the row gets length 0.
    return 0;
}

// A packed number or code; the small numbers are plain text.
#define PHONE_DIGITS(control, name, startValue)                                                                        \
    {.id = D::control, .kind = K::Edit, .encoding = E::Digits, .label = name, .length = Chars(D::control),             \
     .start = startValue, .flags = kField}
// Same shape as PHONE_DIGITS but with Text encoding, used for the small numbers.
#define PHONE_NUMBER(control, name, startValue)                                                                        \
    {.id = D::control, .kind = K::Edit, .encoding = E::Text, .label = name, .length = Chars(D::control),               \
     .start = startValue, .flags = kField}
// The label is pasted from two literals, so PHONE_CALL_TYPE(0, "Primary", ...) gets "Primary call
// type"; choice rows carry no length and no flags.
#define PHONE_CALL_TYPE(i, name, startValue)                                                                           \
    {.id = D::IDC_CALL_TYPE[i], .kind = K::Choice, .encoding = E::Text, .label = name " call type", .start = startValue}

// What both models have, the alarm code named as the model names it.
#define PHONE_COMMON_ROWS(alarmCode)                                                                                   \
    PHONE_DIGITS(IDC_ALARM_CODE, alarmCode, ""),                                                                       \
    PHONE_DIGITS(IDC_PHONE[0], "Primary", ""),                                                                         \
    PHONE_DIGITS(IDC_PHONE[1], "Secondary", ""),                                                                       \
    PHONE_DIGITS(IDC_PHONE[2], "Third", ""),                                                                           \
    PHONE_DIGITS(IDC_PHONE[3], "Fourth", ""),                                                                          \
    PHONE_DIGITS(IDC_TEST, "Test", ""),                                                                                \
    PHONE_DIGITS(IDC_SUPERVISION, "Supervision", ""),                                                                  \
    PHONE_DIGITS(IDC_PIN, "PIN code", "5829"),                                                                         \
    PHONE_DIGITS(IDC_MINICALL, "Minicall", ""),                                                                        \
    PHONE_NUMBER(IDC_TEST_DAYS, "Time between tests (days)", "00"),                                                    \
    PHONE_NUMBER(IDC_RINGS, "Auto answer after (rings)", "2"),                                                         \
    PHONE_NUMBER(IDC_UNIT, "Unit number", "0"),                                                                        \
    PHONE_CALL_TYPE(0, "Primary", kP100),                                                                             \
    PHONE_CALL_TYPE(1, "Secondary", kP100),                                                                           \
    PHONE_CALL_TYPE(2, "Third", kVoice),                                                                              \
    PHONE_CALL_TYPE(3, "Fourth", kVoice),                                                                             \
    {.id = D::IDC_DETECT_DIALTONE, .kind = K::Check, .encoding = E::Word, .label = "Detect Dialtone", .start = "1"},  \
    {.id = D::IDC_RECEIPT, .kind = K::Check, .encoding = E::Word, .label = "Send receipt on voice call", .start = "0"}

// The Alto has only the shared rows, with its alarm code labelled "Alarmcode".
constexpr SettingRow kAltoRows[] = {
    PHONE_COMMON_ROWS("Alarmcode"),
};

// The Basso's extra fields come after the shared ones, so its first rows line up with the Alto's
// table.
constexpr SettingRow kBassoRows[] = {
    PHONE_COMMON_ROWS("Alarmcode 1"),
    PHONE_DIGITS(IDC_ALARM_CODE_2, "Alarmcode 2", ""),
    PHONE_DIGITS(IDC_BATTERY, "Battery", ""),
    PHONE_DIGITS(IDC_USER, "User", ""),
};

#undef PHONE_DIGITS
#undef PHONE_NUMBER
#undef PHONE_CALL_TYPE
#undef PHONE_COMMON_ROWS

}  // namespace

// Both spans view static arrays and stay valid for the whole run.
std::span<const SettingRow> AltoSettings() { return kAltoRows; }
std::span<const SettingRow> BassoSettings() { return kBassoRows; }
