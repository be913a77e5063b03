/*
 * Defines the SMS page's settings table: four rows per event, sixteen in all, each tying a control
 * id from kEventTable to a telephone parameter. Destinations are 16-character digit edits on
 * consecutive parameters. The message is a text edit of up to kMessageLength characters and
 * carries kCut.
 */
#include "phones/corno_sms_settings.h"

#include "phones/corno_sms_data_dlg.h"

namespace {

using K = SettingRow::Kind;
using E = SettingRow::Encoding;
using D = CCornoSmsDataDlg;

// One event: its three destinations and its message.
#define CORNO_SMS_EVENT(e, title, first, message)                                                                      \
    {.id = D::kEventTable[e].destinationIds[0], .kind = K::Edit, .encoding = E::Digits,                               \
     .label = title " destination 1", .param = first, .length = 16},                                                  \
    {.id = D::kEventTable[e].destinationIds[1], .kind = K::Edit, .encoding = E::Digits,                               \
     .label = title " destination 2", .param = first + 1, .length = 16},                                              \
    {.id = D::kEventTable[e].destinationIds[2], .kind = K::Edit, .encoding = E::Digits,                               \
     .label = title " destination 3", .param = first + 2, .length = 16},                                              \
    {.id = D::kEventTable[e].messageId, .kind = K::Edit, .encoding = E::Text, .label = title " message",              \
     .param = message, .length = D::kMessageLength, .flags = SettingRow::kCut}

// Destination parameters run in blocks of three, one block after the other: Alarm Button takes
// 0xFDF0 to 0xFDF2 and Test Alarm starts at 0xFDF3. The message parameters are consecutive too,
// one per event.
constexpr SettingRow kRows[] = {
    CORNO_SMS_EVENT(0, "Alarm Button SMS", 0xFDF0, 0xFDEC),
    CORNO_SMS_EVENT(1, "Test Alarm SMS", 0xFDF3, 0xFDED),
    CORNO_SMS_EVENT(2, "LMS Input 1 SMS", 0xFDF6, 0xFDEE),
    CORNO_SMS_EVENT(3, "LMS Input 2 SMS", 0xFDF9, 0xFDEF),
};

#undef CORNO_SMS_EVENT

}  // namespace

std::span<const SettingRow> CornoSmsSettings() { return kRows; }
