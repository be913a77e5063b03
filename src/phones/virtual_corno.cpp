#include "phones/virtual_corno.h"

#include <string_view>

namespace sim {
namespace {

Bytes text(std::string_view s) {
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

Bytes number(std::uint16_t n) { return {static_cast<std::uint8_t>(n & 0xFF), static_cast<std::uint8_t>(n >> 8)}; }

// A receiving-centre code: the letter and the number.
Bytes code(char letter, std::uint8_t n) { return {static_cast<std::uint8_t>(letter), n}; }

}  // namespace

VirtualCorno::VirtualCorno() : ParameterStoreProduct(factoryConfiguration()) { setBaudRates({kBaud}); }

// Encodings as the page's controls have them: dial numbers and codes as
// NUL-terminated text, choices, check boxes, radio groups and numbers as
// 16-bit values (low byte first), receiving-centre codes as letter and number.
ParameterStoreProduct::Parameters VirtualCorno::factoryConfiguration() {
    return {
        // Phone numbers 1 to 4, the LMS number, the test alarm number.
        {1354, text("0800223344")},
        {1355, text("0800223355")},
        {1356, text("")},
        {1357, text("")},
        {1358, text("0201234567")},
        {1359, text("0201234599")},
        // Call types: VOICE for the four numbers, P100 for the LMS, CPC for the test alarm.
        {1366, number(1)},
        {1367, number(1)},
        {1368, number(1)},
        {1369, number(1)},
        {1370, number(0)},
        {1371, number(3)},
        // Alarm types.
        {1360, number(10)},
        {1361, number(10)},
        {1362, number(10)},
        {1363, number(10)},
        {1364, number(17)},
        {1365, number(26)},
        // ID codes.
        {1374, text("10002345")},
        {1375, text("")},
        {1376, text("")},
        // Options.
        {1128, number(1)},
        {1389, number(0)},
        {1382, number(1)},
        {1383, number(0)},
        {1384, number(0)},
        {1338, number(1)},
        // Advanced settings.
        {1339, text("5829")},
        {1340, number(0)},
        {1341, number(8)},
        {1342, number(2)},
        {1343, number(7)},
        // Receipt, alarm button, outputs.
        {1075, number(0)},
        {1344, number(5)},
        {1388, number(1)},
        {1380, number(0)},
        {1345, number(0)},
        // External input 1: no function; input 2: LMS code B007 after 30 s, normally closed.
        {1068, number(0)},
        {1334, number(0)},
        {1046, code('A', 0)},
        {1061, number(0)},
        {1333, number(0)},
        {1074, number(2)},
        {1336, number(1)},
        {1069, code('B', 7)},
        {1073, number(30)},
        {1335, number(1)},
        // Serial number (read only).
        {1268, text("CO3-0412-0087")},
        // SMS destinations (alarm button, test alarm, LMS inputs 1 and 2) and messages.
        {0xFDF0, text("0612345678")},
        {0xFDF1, text("")},
        {0xFDF2, text("")},
        {0xFDF3, text("")},
        {0xFDF4, text("")},
        {0xFDF5, text("")},
        {0xFDF6, text("")},
        {0xFDF7, text("")},
        {0xFDF8, text("")},
        {0xFDF9, text("")},
        {0xFDFA, text("")},
        {0xFDFB, text("")},
        {0xFDEC, text("Alarm in lift 1")},
        {0xFDED, text("")},
        {0xFDEE, text("")},
        {0xFDEF, text("")},
    };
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
    if (frame.isLong) return {};
    std::lock_guard lock(mutex_);
    switch (frame.code) {
        case corno::kCmdIdentify:
            return {ReplyChunk::shortFrame(frame.code, static_cast<std::uint16_t>(deviceType_ << 8 | hardwareRevision_))};
        case corno::kCmdVersion:
            return {ReplyChunk::shortFrame(frame.code, softwareVersion_)};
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
