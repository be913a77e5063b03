/*
 * Builds the Duo page's settings table, which binds each control to a Duo parameter. Each row
 * gives a control id, its kind (edit, choice, check or radio), how its value is encoded (digit
 * string, word or number text), its limits and its start value. The three macros expand the
 * repeated row shapes and are undefined again once the table is built. DuoSettings hands the table
 * out as a span over static storage, so the span stays valid for the whole program.
 */
#include "phones/duo_settings.h"

#include "phones/duo_dlg.h"

namespace {

using K = SettingRow::Kind;
using E = SettingRow::Encoding;
using D = VokaraDuoDlg;
// The flag the P100 id, CPC id and PIN rows carry; the PIN row adds kAllowEmpty to it.
constexpr unsigned kCut = SettingRow::kCut;

// A telephone number row: the number, its call type, its alarm type (shown
// only where the call type is CPC).
#define DUO_NUMBER_ROW(i, name, callType)                                                                              \
    {.id = D::IDC_NUMBER[i], .kind = K::Edit, .encoding = E::Digits, .label = name " number",                          \
     .param = D::kNumberParam[i], .length = duo::kMaxNumberDigits},                                                    \
    {.id = D::IDC_CALL_TYPE[i], .kind = K::Choice, .encoding = E::Word, .label = name " call type",                    \
     .param = duo::kCallTypes[i], .start = callType},                                                                  \
    {.id = D::IDC_ALARM_TYPE[i], .kind = K::Edit, .encoding = E::Word, .label = name " alarm type",                    \
     .param = duo::kAlarmTypes[i], .maximum = 99, .length = 2, .start = "0"}

// A Word-encoded edit bounded by low and high; for example, Redial timeout accepts 1 to 99 and
// starts at 8.
#define DUO_NUMBER(control, name, p, low, high, startValue)                                                            \
    {.id = D::control, .kind = K::Edit, .encoding = E::Word, .label = name, .param = duo::p, .minimum = low,                \
     .maximum = high, .start = startValue}
// A check box or radio group stored as one Word. A radio row is keyed by the first button of its
// group, such as IDC_RECEIPT_NONE or IDC_OUTPUT_STANDARD.
#define DUO_SWITCH(control, type, name, p, startValue)                                                                 \
    {.id = D::control, .kind = K::type, .encoding = E::Word, .label = name, .param = duo::p, .start = startValue}

// There are 36 rows: six number blocks of three rows each (18), then the two ids and the PIN, five
// numbers and ten switches. The call-type start "1" picks VOICE in the four-entry list of the
// first four numbers, where the list index is the device value. The start "0" picks P100 in the
// three-entry list of supervision and test.
constexpr SettingRow kRows[] = {
    DUO_NUMBER_ROW(0, "Primary", "1"),
    DUO_NUMBER_ROW(1, "Secondary", "1"),
    DUO_NUMBER_ROW(2, "Third", "1"),
    DUO_NUMBER_ROW(3, "Fourth", "1"),
    DUO_NUMBER_ROW(4, "Supervision", "0"),
    DUO_NUMBER_ROW(5, "Test", "0"),
    {.id = D::IDC_P100_ID, .kind = K::Edit, .encoding = E::Digits, .label = "P100 id", .param = duo::kP100Id,
     .length = duo::kMaxIdDigits, .flags = kCut},
    {.id = D::IDC_CPC_ID, .kind = K::Edit, .encoding = E::Digits, .label = "CPC id", .param = duo::kCpcId,
     .length = duo::kMaxIdDigits, .flags = kCut},
    {.id = D::IDC_PIN, .kind = K::Edit, .encoding = E::NumberText, .label = "PIN code", .param = duo::kPin,
     .length = duo::kPinDigits, .start = "5829", .flags = kCut | SettingRow::kAllowEmpty},
    DUO_NUMBER(IDC_AUTO_ANSWER, "Auto answer after", kAutoAnswer, 0, 16, "2"),
    DUO_NUMBER(IDC_UNIT, "Unit number", kUnit, 0, 9, "0"),
    DUO_NUMBER(IDC_TEST_DAYS, "Time between tests", kTestDays, 0, 99, "0"),
    DUO_NUMBER(IDC_ALARM_DELAY, "Alarm button delay", kAlarmDelay, 1, 99, "5"),
    DUO_NUMBER(IDC_REDIAL, "Redial timeout", kRedial, 1, 99, "8"),
    DUO_SWITCH(IDC_RECEIPT_NONE, Radio, "Receipt to VKCC", kReceipt, "0"),
    DUO_SWITCH(IDC_DETECT_DIALTONE, Check, "Detect Dialtone", kDetectDialtone, "1"),
    DUO_SWITCH(IDC_BREAK_ON_NEW, Check, "Break on new alarm", kBreakOnNewAlarm, "1"),
    DUO_SWITCH(IDC_ALARM_INPUT_NO, Radio, "Alarm input", kAlarmInputContact, "0"),
    DUO_SWITCH(IDC_HOTLINE, Check, "Hotline", kHotline, "0"),
    DUO_SWITCH(IDC_SECOND_NOT_USED, Radio, "Second input", kSecondInputUse, "0"),
    DUO_SWITCH(IDC_SECOND_NO, Radio, "Second input contact", kSecondInputContact, "0"),
    DUO_SWITCH(IDC_CONNECT_MESSAGE, Check, "Enable connect message in cabin", kConnectMessage, "0"),
    DUO_SWITCH(IDC_ALARM_MESSAGE, Check, "Enable alarm message to operator", kAlarmMessage, "0"),
    DUO_SWITCH(IDC_OUTPUT_STANDARD, Radio, "Outputs", kOutputMode, "0"),
    DUO_SWITCH(IDC_RESET_ACTIVE, Check, "Reset active alarm", kResetActiveAlarm, "0"),
};

#undef DUO_NUMBER_ROW
#undef DUO_NUMBER
#undef DUO_SWITCH

}  // namespace

std::span<const SettingRow> DuoSettings() { return kRows; }
