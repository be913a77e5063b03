// The protocol monitor: frames of a live exchange land in its table, the
// table keeps the last 100 000 frames, Save as writes the command line's
// trace form and Clear empties it.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "gui/protocol_monitor_window.h"
#include "gui/trace_table_model.h"
#include "link/serial_port.h"
#include "support/answering_link.h"
#include "support/temp_dir.h"

namespace {

// Builds a long frame (command 0x91, length 4) that carries n big-endian in bytes 2 to 5, followed
// by one trailing byte. This lets the test tell which frames survive trimming, because the model
// stores them in order.
TraceFrame Numbered(std::uint32_t n) {
    TraceFrame frame;
    frame.timeUs = n;
    frame.baud = 9600;
    frame.shape = TraceFrame::Shape::Long;
    frame.bytes = {0x91, 0x04, static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                   static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n), 0x00};
    return frame;
}

// Reads back the number that Numbered packed in. For example, bytes 00 01 86 A3 give 0x000186A3 =
// 100003.
std::uint32_t NumberOf(const TraceFrame& frame) {
    return std::uint32_t{frame.bytes[2]} << 24 | std::uint32_t{frame.bytes[3]} << 16 |
           std::uint32_t{frame.bytes[4]} << 8 | frame.bytes[5];
}

// Fills the model to ten short of its limit in one batch, then overflows it twice: first by 15
// frames, then by a whole batch bigger than the table.
TEST(TraceTableModel, KeepsTheLastHundredThousandFrames) {
    constexpr std::uint32_t kLimit = gui::TraceTableModel::kMaxFrames;
    gui::TraceTableModel model(0);
    std::vector<TraceFrame> batch;
    for (std::uint32_t n = 0; n < kLimit - 10; ++n) batch.push_back(Numbered(n));
    model.Append(std::move(batch));
    ASSERT_EQ(model.rowCount(), static_cast<int>(kLimit - 10));

    // The next batch pushes the oldest out, in one removal.
    int removed = 0;
    // Every removal has to start at row 0, the oldest frame. The handler sums the removed rows so
    // the test can check they went out in one go.
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
        EXPECT_EQ(first, 0);
        removed += last - first + 1;
    });
    batch = {};
    // Adds 25 frames. Ten fit and 15 overflow, so frames 0 to 14 go, row 0 becomes frame 15 and
    // the last row is frame kLimit + 14.
    for (std::uint32_t n = kLimit - 10; n < kLimit + 15; ++n) batch.push_back(Numbered(n));
    model.Append(std::move(batch));
    EXPECT_EQ(model.rowCount(), static_cast<int>(kLimit));
    EXPECT_EQ(removed, 15);
    EXPECT_EQ(NumberOf(model.Frame(0)), 15u);
    EXPECT_EQ(NumberOf(model.Frame(static_cast<int>(kLimit) - 1)), kLimit + 14);

    // A batch larger than the table keeps its own newest.
    batch = {};
    // This batch has kLimit + 3 frames, so only its newest kLimit stay, and the oldest kept is
    // 1'000'000 + 3.
    for (std::uint32_t n = 0; n < kLimit + 3; ++n) batch.push_back(Numbered(1'000'000 + n));
    model.Append(std::move(batch));
    EXPECT_EQ(model.rowCount(), static_cast<int>(kLimit));
    EXPECT_EQ(NumberOf(model.Frame(0)), 1'000'003u);

    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
}

// The monitor is the CSerialPort trace sink only while it is shown. Only the middle exchange is
// recorded: its request and its reply make the two rows.
TEST(ProtocolMonitorWindow, ShowsALiveExchangeAndSavesItAsTheTraceText) {
    testsupport::AnsweringLink line;
    gui::ProtocolMonitorWindow monitor;
    line.exchange();  // before it is shown: not traced
    monitor.show();
    EXPECT_EQ(CSerialPort::GetTraceSink(), &monitor);
    line.exchange();
    monitor.hide();
    EXPECT_EQ(CSerialPort::GetTraceSink(), nullptr);
    line.exchange();  // hidden: not traced
    ASSERT_EQ(monitor.Model().rowCount(), 2);
    // Row 1 is the reply. The Frame column shows its decoded form.
    EXPECT_EQ(monitor.Model().data(monitor.Model().index(1, gui::TraceTableModel::kFrame), Qt::DisplayRole).toString(),
              QStringLiteral("short frame 0x27, value 0x0102"));

    testsupport::TempDir dir;
    const std::string path = (dir.path() / "monitor.log").string();
    monitor.SaveTo(path);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Replaces each line's leading timestamp (spaces, digits, a dot, three decimals) with "T ", so
    // the comparison does not depend on when the exchange ran.
    const std::string masked = std::regex_replace(text.str(), std::regex("(^|\n) *[0-9]+\\.[0-9]{3} "), "$1T ");
    EXPECT_EQ(masked,
              "T >   9600 27 00 00 D8  short frame 0x27, value 0x0000\n"
              "T <   9600 27 01 02 DB  short frame 0x27, value 0x0102\n");

    monitor.Clear();
    EXPECT_EQ(monitor.Model().rowCount(), 0);
}

}  // namespace
