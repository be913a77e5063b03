/*
 * Simulates a telephone built on ParameterStoreProduct. The store is filled at construction from
 * factoryConfiguration, and the line accepts only kBaud. onOtherFrame answers the short identify
 * and version commands from fields that tests can change. The begin and end programming commands
 * also toggle a flag and raise counters. Every one of these fields is guarded by mutex_, so tests
 * may read or change it while frames are handled.
 */
#include "phones/virtual_corno.h"

#include <map>
#include <string_view>

#include "framework/setting_bytes.h"
#include "phones/corno_dlg.h"
#include "phones/corno_settings.h"
#include "phones/corno_sms_settings.h"

namespace sim {

VirtualCorno::VirtualCorno() : ParameterStoreProduct(factoryConfiguration()) { setBaudRates({kBaud}); }

// The page's settings as the telephone leaves the factory (the rest at the
// page's start values), then the SMS page's.
ParameterStoreProduct::Parameters VirtualCorno::factoryConfiguration() {
    using D = CCornoDlg;
    // Keys are the page's control ids, and values are the text a user would enter there.
    const std::map<int, std::string_view> factory = {
        {D::IDC_NUMBER[0], "0800223344"}, {D::IDC_NUMBER[1], "0800223355"},
        {D::IDC_NUMBER[4], "0201234567"}, {D::IDC_NUMBER[5], "0201234599"},
        {D::IDC_CALL_TYPE[5], "3"},  // CPC for the test alarm
        {D::IDC_P100_ID, "10002345"},
        {D::IDC_CONNECT_MESSAGE, "1"},
        {D::IDC_TEST_DAYS, "7"},
        // External input 1: no function; input 2: LMS code B007 after 30 s, normally closed.
        {D::kInput[0].lmsCode, "A000"},
        {D::kInput[1].function, "2"}, {D::kInput[1].contactNo, "1"}, {D::kInput[1].lmsCode, "B007"},
        {D::kInput[1].value, "30"}, {D::kInput[1].unitMin, "1"},
        {D::IDC_SERIAL, "CO3-0412-0087"},
    };
    Parameters parameters = setting_bytes::Encode(CornoSettings(), factory);
    // One SMS: the alarm button's to one destination.
    const auto& alarmButton = CCornoSmsDataDlg::kEventTable[0];
    // The SMS page is encoded separately with its own settings table, and its parameters are added
    // to the main page's set.
    parameters.merge(setting_bytes::Encode(
        CornoSmsSettings(), {{alarmButton.destinationIds[0], "0612345678"}, {alarmButton.messageId, "Alarm in lift 1"}}));
    return parameters;
}

void VirtualCorno::setIdentity(std::uint8_t deviceType, std::uint8_t hardwareRevision) {
    std::lock_guard lock(mutex_);
    deviceType_ = deviceType;
    hardwareRevision_ = hardwareRevision;
}

void VirtualCorno::setSoftwareVersion(std::uint16_t version) {
    std::lock_guard lock(mutex_);
    softwareVersion_ = version;
}

bool VirtualCorno::programming() const {
    std::lock_guard lock(mutex_);
    return programming_;
}

int VirtualCorno::programmingStarts() const {
    std::lock_guard lock(mutex_);
    return starts_;
}

int VirtualCorno::programmingEnds() const {
    std::lock_guard lock(mutex_);
    return ends_;
}

Reply VirtualCorno::onOtherFrame(const Frame& frame, const LineState&) {
    // Long frames get no answer from this method.
    if (frame.isLong) return {};
    std::lock_guard lock(mutex_);
    switch (frame.code) {
        case corno::kCmdIdentify:
            // The device type goes in the high byte and the hardware revision in the low byte:
            // type 12 with the default revision 3 gives 0x0C03.
            return {ReplyChunk::shortFrame(frame.code, static_cast<std::uint16_t>(deviceType_ << 8 | hardwareRevision_))};
        case corno::kCmdVersion:
            return {ReplyChunk::shortFrame(frame.code, softwareVersion_)};
        // Begin and end are counted apart and never paired. An end without a begin still clears
        // the flag and raises ends_, so comparing the two counts shows unbalanced sessions.
        case corno::kCmdBeginProgramming:
            programming_ = true;
            ++starts_;
            return {ReplyChunk::shortFrame(frame.code, 0)};
        case corno::kCmdEndProgramming:
            programming_ = false;
            ++ends_;
            return {ReplyChunk::shortFrame(frame.code, 0)};
        default:
            return {};
    }
}

}  // namespace sim
