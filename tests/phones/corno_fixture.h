#pragma once
// The Corno page against the virtual Corno (the shared page fixture), with
// values for every parameter of both pages.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "phones/corno_dlg.h"
#include "phones/virtual_corno.h"
#include "support/page_fixture.h"

namespace cornotest {

using testsupport::Bytes;
using testsupport::Text;
using testsupport::Values;
using testsupport::Word;

// A value for every parameter of both pages, each in its control's
// canonical form and each different from the value the page starts with.
inline Values DistinctValues() {
    Values v = {
        {1354, Text("0301")}, {1355, Text("0302*")}, {1356, Text("0303")}, {1357, Text("0304")},
        {1358, Text("0305")}, {1359, Text("0306")},
        {1366, Word(3)}, {1367, Word(2)}, {1368, Word(0)}, {1369, Word(3)}, {1370, Word(3)}, {1371, Word(3)},
        {1360, Word(41)}, {1361, Word(42)}, {1362, Word(43)}, {1363, Word(44)}, {1364, Word(45)}, {1365, Word(46)},
        {1374, Text("87654321")}, {1375, Text("123456")}, {1376, Text("123456789012")},
        {1128, Word(0)}, {1389, Word(1)}, {1382, Word(1)}, {1383, Word(1)}, {1384, Word(1)}, {1338, Word(0)},
        {1339, Text("1234")}, {1340, Word(7)}, {1341, Word(33)}, {1342, Word(9)}, {1343, Word(14)},
        {1075, Word(2)}, {1344, Word(45)}, {1388, Word(0)}, {1380, Word(1)}, {1345, Word(2)},
        {1068, Word(2)}, {1334, Word(1)}, {1046, {'C', 42}}, {1061, Word(1234)}, {1333, Word(2)},
        {1074, Word(1)}, {1336, Word(1)}, {1069, {'Z', 255}}, {1073, Word(4321)}, {1335, Word(1)},
        {1268, Text("SN-TEST-1")},
    };
    // SMS destinations 0xFDF0..0xFDFB and messages 0xFDEC..0xFDEF.
    for (std::uint16_t id = 0xFDF0; id <= 0xFDFB; ++id) v[id] = Text("06" + std::to_string(id));
    for (std::uint16_t id = 0xFDEC; id <= 0xFDEF; ++id) v[id] = Text("Event " + std::to_string(id) + "\r\nsecond line");
    return v;
}

// The ids of the frames with `code` in the order the device heard them.
inline std::vector<std::uint16_t> ParamIds(const std::vector<sim::Frame>& frames, std::uint8_t code) {
    std::vector<std::uint16_t> ids;
    for (const auto& f : frames)
        if (f.isLong && f.code == code && f.data.size() >= 2) ids.push_back(static_cast<std::uint16_t>(f.data[0] | f.data[1] << 8));
    return ids;
}

// The short commands the device heard, in order.
inline std::vector<int> ShortCommands(const std::vector<sim::Frame>& frames) {
    std::vector<int> codes;
    for (const auto& f : frames)
        if (!f.isLong) codes.push_back(f.code);
    return codes;
}

class CornoFixture : public testsupport::PageFixture<CCornoDlg, sim::VirtualCorno> {
protected:
    CornoFixture() : startValues(PageValues()) {}

    void LoadDevice(const Values& values) {
        for (auto& [id, bytes] : values) product->set(id, bytes);
    }
    std::string Dlg(int id) const { return page.GetDlgItemText(id); }

    Values startValues;  // both pages as they start
};

}  // namespace cornotest
