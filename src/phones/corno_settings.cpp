/*
 * Declares the table of bound controls for the Corno page. Each row gives a control id, the
 * control's kind, how its value is encoded for the device, a label, and its limits, length, start
 * value and flags. Two macros expand into three rows per telephone number and five rows per
 * external input. CornoSettings hands the page a view of the table.
 */
#include "phones/corno_settings.h"

#include "phones/corno_dlg.h"

namespace {

using K = SettingRow::Kind;
using E = SettingRow::Encoding;
using D = CCornoDlg;
constexpr unsigned kCut = SettingRow::kCut;
// The three ID code rows take kAllowEmpty under this name, so each of them may be left blank.
constexpr unsigned kIdCode = SettingRow::kAllowEmpty;

// A telephone number row: the number, its call type, its alarm type.
#define CORNO_NUMBER_ROW(i, name, callType, alarmType)                                                   \
    {.id = D::IDC_NUMBER[i], .kind = K::Edit, .encoding = E::Digits, .label = name " number", .length = 16, .flags = kCut},                \
    {.id = D::IDC_CALL_TYPE[i], .kind = K::Choice, .encoding = E::Word, .label = name " call type", .start = callType},                    \
    {.id = D::IDC_ALARM_TYPE[i], .kind = K::Edit, .encoding = E::Word, .label = name " alarm type", .maximum = 99, .length = 2, .start = alarmType}

// Each radio group has one row, under the id of its first button (contactNo, unitMin). The other
// buttons of a group (contactNc, unitSec, unitCounts) have no row of their own, just as
// IDC_OUTPUT_STANDARD stands for the output radios.
#define CORNO_INPUT_ROWS(n, name)                                                                        \
    {.id = D::kInput[n].function, .kind = K::Choice, .encoding = E::Word, .label = name " function", .start = "0"},                       \
    {.id = D::kInput[n].contactNo, .kind = K::Radio, .encoding = E::Word, .label = name " contact", .start = "0"},                         \
    {.id = D::kInput[n].lmsCode, .kind = K::Edit, .encoding = E::Code, .label = name " LMS Code", .length = 4},                            \
    {.id = D::kInput[n].value, .kind = K::Edit, .encoding = E::Word, .label = name " value", .length = 5},                                 \
    {.id = D::kInput[n].unitMin, .kind = K::Radio, .encoding = E::Word, .label = name " value unit", .start = "0"}

// The four numbers start with call type 1 and alarm type 10, while LMS and Test Alarm start with
// call type 0 and alarm types 17 and 26. Numbers are digit strings of up to 16 characters, and
// alarm types are capped at 99 in two characters. The PIN is padded to four characters and starts
// at 5829, and the redial timeout is held to 2..50. Serial is read-only.
constexpr SettingRow kRows[] = {
    CORNO_NUMBER_ROW(0, "First", "1", "10"),
    CORNO_NUMBER_ROW(1, "Second", "1", "10"),
    CORNO_NUMBER_ROW(2, "Third", "1", "10"),
    CORNO_NUMBER_ROW(3, "Fourth", "1", "10"),
    CORNO_NUMBER_ROW(4, "LMS", "0", "17"),
    CORNO_NUMBER_ROW(5, "Test Alarm", "0", "26"),
    {.id = D::IDC_P100_ID, .kind = K::Edit, .encoding = E::NumberText, .label = "P100 id", .length = 8, .flags = kCut | kIdCode},
    {.id = D::IDC_CPC_ID, .kind = K::Edit, .encoding = E::NumberText, .label = "CPC id", .length = 6, .flags = kIdCode},
    {.id = D::IDC_Q23_ID, .kind = K::Edit, .encoding = E::NumberText, .label = "Q23 id", .length = 12, .flags = kCut | kIdCode},
    {.id = D::IDC_DETECT_DIALTONE, .kind = K::Check, .encoding = E::Word, .label = "Detect Dialtone", .start = "1"},
    {.id = D::IDC_HOTLINE, .kind = K::Check, .encoding = E::Word, .label = "Hotline", .start = "0"},
    {.id = D::IDC_CONNECT_MESSAGE, .kind = K::Check, .encoding = E::Word, .label = "Enable connect message in car", .start = "0"},
    {.id = D::IDC_ALARM_MESSAGE, .kind = K::Check, .encoding = E::Word, .label = "Enable alarm message to operator", .start = "0"},
    {.id = D::IDC_END_MESSAGE, .kind = K::Check, .encoding = E::Word, .label = "Enable \"end of alarm\" message to operator", .start = "0"},
    {.id = D::IDC_ADVANCED, .kind = K::Check, .encoding = E::Word, .label = "Enable Advanced Settings", .start = "1"},
    {.id = D::IDC_PIN, .kind = K::Edit, .encoding = E::NumberText, .label = "PIN code", .length = 4, .start = "5829", .flags = kCut | SettingRow::kPadded},
    {.id = D::IDC_UNIT, .kind = K::Edit, .encoding = E::Word, .label = "Unit number", .maximum = 9, .start = "0"},
    {.id = D::IDC_REDIAL, .kind = K::Edit, .encoding = E::Word, .label = "Redial timeout", .minimum = 2, .maximum = 50, .start = "8"},
    {.id = D::IDC_AUTO_ANSWER, .kind = K::Edit, .encoding = E::Word, .label = "Auto answer", .maximum = 16, .start = "2"},
    {.id = D::IDC_TEST_DAYS, .kind = K::Edit, .encoding = E::Word, .label = "Time between tests", .maximum = 99, .start = "0"},
    {.id = D::IDC_RECEIPT, .kind = K::Choice, .encoding = E::Word, .label = "Receipt to VKCC", .start = "0"},
    {.id = D::IDC_ALARM_DELAY, .kind = K::Edit, .encoding = E::Word, .label = "Alarm button delay time", .maximum = 60, .start = "5"},
    {.id = D::IDC_BREAK_ON_NEW, .kind = K::Check, .encoding = E::Word, .label = "Break on new alarm", .start = "1"},
    {.id = D::IDC_RESET_ACTIVE, .kind = K::Check, .encoding = E::Word, .label = "Reset active alarm", .start = "0"},
    {.id = D::IDC_OUTPUT_STANDARD, .kind = K::Radio, .encoding = E::Word, .label = "Outputs", .start = "0"},
    CORNO_INPUT_ROWS(0, "External Input 1"),
    CORNO_INPUT_ROWS(1, "External Input 2"),
    {.id = D::IDC_SERIAL, .kind = K::Edit, .encoding = E::Text, .label = "Serial", .flags = SettingRow::kReadOnly},
};

#undef CORNO_NUMBER_ROW
#undef CORNO_INPUT_ROWS

}  // namespace

// The span refers to the static table, so it stays valid for the life of the program.
std::span<const SettingRow> CornoSettings() { return kRows; }
