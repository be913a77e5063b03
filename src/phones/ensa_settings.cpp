/*
 * Builds the constant table of Ensa setting rows that EnsaSettings hands out as a span. Three
 * macros expand each alarm item into consecutive rows. A valued item gives a code edit of 4
 * characters, a value edit of 10 characters and a unit radio row keyed by its first button's id. A
 * contact item adds a contact radio row that starts at position 0, and a summary item adds two
 * choice rows that start at "Not Used". Row ids come from VokaraEnsaDlg::kItems[n], so the n
 * passed to a macro picks the controls the rows bind to.
 */
#include "phones/ensa_settings.h"

#include "phones/ensa_dlg.h"

namespace {

using K = SettingRow::Kind;
using E = SettingRow::Encoding;
using D = VokaraEnsaDlg;

// Units by their radio position (ensa::Unit).
constexpr const char* kMinutes = "0";
// The start string of a unit row is one of these positions, so a row given kSeconds starts with
// the second button selected.
constexpr const char* kSeconds = "1";
constexpr const char* kCounts = "2";
constexpr const char* kAlarmBlocking = "3";

// An item's alarm code (a letter and a number up to 255), its value (up to
// 4294967295) and its unit.
#define ENSA_VALUED_ITEM(n, name, startCode, startValue, startUnit)                                                                   \
    {.id = D::kItems[n].code, .kind = K::Edit, .encoding = E::Text, .label = name " code", .length = 4, .start = startCode}, \
    {.id = D::kItems[n].value, .kind = K::Edit, .encoding = E::Text, .label = name " value", .length = 10,             \
     .start = startValue},                                                                                                  \
    {.id = D::kItems[n].unit[0], .kind = K::Radio, .encoding = E::Word, .label = name " unit", .start = startUnit}
// An input or circuit: the above and its contact type, normally open.
#define ENSA_CONTACT_ITEM(n, name, startCode, startValue, startUnit)                                                                  \
    ENSA_VALUED_ITEM(n, name, startCode, startValue, startUnit),                                                                      \
    {.id = D::kItems[n].contact[0], .kind = K::Radio, .encoding = E::Word, .label = name " contact", .start = "0"}
// A summary alarm: the above without contact, and its two inputs, not used.
#define ENSA_SUMMARY_ITEM(n, name)                                                                                     \
    ENSA_VALUED_ITEM(n, name, "", "0", kMinutes),                                                                      \
    {.id = D::kItems[n].summaryInputs[0], .kind = K::Choice, .encoding = E::Text, .label = name " first input",       \
     .start = "Not Used"},                                                                                             \
    {.id = D::kItems[n].summaryInputs[1], .kind = K::Choice, .encoding = E::Text, .label = name " second input",      \
     .start = "Not Used"}

// Rows follow item order: inputs 0 to 6, then the two circuits at 7 and 8, then the deactivation
// code, which has only a code edit and no value, unit or contact. The three summary alarms follow
// at 10 to 12, with an empty start code, value 0 and unit minutes.
constexpr SettingRow kRows[] = {
    ENSA_CONTACT_ITEM(0, "Input 1", "A102", "5", kSeconds),
    ENSA_CONTACT_ITEM(1, "Input 2", "A105", "10000", kCounts),
    ENSA_CONTACT_ITEM(2, "Input 3", "A106", "5", kSeconds),
    ENSA_CONTACT_ITEM(3, "Input 4", "A112", "5", kSeconds),
    ENSA_CONTACT_ITEM(4, "Input 5", "A106", "15", kMinutes),
    ENSA_CONTACT_ITEM(5, "Input 6", "", "0", kMinutes),
    ENSA_CONTACT_ITEM(6, "Input 7", "A108", "0", kAlarmBlocking),
    ENSA_CONTACT_ITEM(7, "Door circuit", "A101", "10", kSeconds),
    ENSA_CONTACT_ITEM(8, "Safety circuit", "A100", "20", kMinutes),
    {.id = D::kItems[ensa::kDeactivation].code, .kind = K::Edit, .encoding = E::Text, .label = "Deactivation code",
     .length = 4, .start = "A109"},
    ENSA_SUMMARY_ITEM(10, "Sum. alarm 1"),
    ENSA_SUMMARY_ITEM(11, "Sum. alarm 2"),
    ENSA_SUMMARY_ITEM(12, "Sum. alarm 3"),
};

#undef ENSA_VALUED_ITEM
#undef ENSA_CONTACT_ITEM
#undef ENSA_SUMMARY_ITEM

}  // namespace

// Returns a view of the static table, so the span stays valid for the whole run and yields the
// rows in table order.
std::span<const SettingRow> EnsaSettings() { return kRows; }
