// The window during a device wait: its events are handled in the same sleep
// that waits for the port, and the port's bytes end that sleep.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <unistd.h>

#include "gui/dialog_view.h"
#include "gui/qt_front_end.h"
#include "link/device_link.h"
#include "link/device_side.h"
#include "link/serial_exception.h"
#include "link/serial_port.h"
#include "platform/clock.h"
#include "sim/pty_pair.h"
#include "support/temp_dir.h"

namespace {

constexpr int kButton = 10;

// Its button stands for the user's answer: a click puts the product's reply
// on the line.
class ButtonDialog : public ui::Dialog {
public:
    // With a port, the click closes it instead, as an Abort button does.
    explicit ButtonDialog(int masterFd, CSerialPort* abortedPort = nullptr)
        : ui::Dialog(ui::DialogTemplate{9502, "Wait", 120, 40,
                                        {{ui::Kind::PushButton, kButton, "&Test", 10, 10, 50, 14, ui::Style::TabStop}}}),
          m_masterFd(masterFd),
          m_abortedPort(abortedPort) {}
    int clicks = 0;

protected:
    void OnNotify(const ui::Notification& n) override {
        if (n.id != kButton || n.code != ui::Notify::Clicked) return;
        ++clicks;
        if (m_abortedPort)
            m_abortedPort->Close();
        else
            linktest::sendBytes(m_masterFd, linktest::shortFrame(0x26, 0, 7));
    }

private:
    int m_masterFd;
    CSerialPort* m_abortedPort;
};

class DeviceWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::FrontEnd::install(&frontEnd);
        port.OpenPath(pty.slavePath(), 9600);
        link.SetPort(&port);
    }
    void TearDown() override { ui::FrontEnd::install(nullptr); }

    // A click on the dialog's button, well into the wait that follows.
    void clickLater(ButtonDialog& d) {
        auto* button = qobject_cast<QPushButton*>(frontEnd.viewOf(d)->widgetOf(kButton));
        ASSERT_NE(button, nullptr);
        QTimer::singleShot(50, button, [button] {
            // Queued as the window system would deliver them.
            const QPointF at(button->rect().center());
            QApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, button->mapToGlobal(at),
                                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, button->mapToGlobal(at),
                                                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        });
    }

    testsupport::ScopedConfigHome config;
    gui::QtFrontEnd frontEnd;
    sim::PtyPair pty;
    CSerialPort port;
    DeviceLink link;
};

// The line stays silent until the click is handled, and the click comes
// well into the wait: only a wait that handles the window's events in its
// sleep gets the reply.
TEST_F(DeviceWaitTest, AClickIsHandledWhileTheLinkWaitsForASilentProduct) {
    ButtonDialog d(pty.masterFd());
    d.Create();
    d.ShowWindow(true);
    clickLater(d);
    EXPECT_EQ(link.sendCommand(0x26, std::uint16_t{7}, 30'000), 7);
    EXPECT_EQ(d.clicks, 1);
}

// Abort closes the port under the waiting link: the wait ends then, not at
// its deadline, and says the port is gone.
TEST_F(DeviceWaitTest, AClickThatClosesThePortEndsTheWait) {
    ButtonDialog d(pty.masterFd(), &port);
    d.Create();
    d.ShowWindow(true);
    clickLater(d);
    const std::uint64_t deadline = platform::nowMs() + 30'000;
    EXPECT_THROW(link.waitForBytes(4, deadline), CSerialException);
    EXPECT_LT(platform::nowMs(), deadline);
    EXPECT_EQ(d.clicks, 1);
}

TEST_F(DeviceWaitTest, ThePortsBytesAndItsHangUpEndTheWindowsSleep) {
    const std::uint64_t longAfter = platform::nowUs() + 30'000'000;
    linktest::sendBytes(pty.masterFd(), {0x26});
    EXPECT_EQ(frontEnd.waitForEvents(port.GetDescriptor(), longAfter), platform::WaitResult::Readable);

    EXPECT_EQ(frontEnd.waitForEvents(-1, platform::nowUs() + 20'000), platform::WaitResult::TimedOut);

    linktest::DeviceSide device(pty.masterFd());
    device.respond(4, linktest::shortFrame(0x26, 0x12, 0x34));
    EXPECT_EQ(link.sendCommand(0x26, std::uint16_t{1}, 60'000), 0x1234);
    device.finish();

    pty.hangUp();
    EXPECT_EQ(frontEnd.waitForEvents(port.GetDescriptor(), longAfter), platform::WaitResult::HungUp);
}

}  // namespace
