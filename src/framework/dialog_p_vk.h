#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/registry_value.h"
#include "framework/dialog_product.h"
#include "framework/file_comparer.h"
#include "link/device_link.h"
#include "link/j_exception.h"
#include "link/serial_exception.h"
#include "link/serial_port.h"
#include "ui/c_static_led.h"

namespace ui {
class ProgressBar;
}

// A page that talks to a device: its own serial port and command link, opened
// for the length of one operation, and the generic parameter transfer: every
// registered control is one parameter, read with command 145 (0x91) and
// written with command 144 (0x90), one frame each, in registry order.
//
// While the port is open the page is disabled, so no second operation can
// start from the events the link pumps while it waits.
//
// Every device operation of a page runs through RunPortOperation: open the
// port, lamp and progress, the operation, the one handler that shows a
// JException's or CSerialException's text, closing in every case, then
// EndOperation. A product page typically reads:
//
//   bool CPavo1Dlg::Read() {
//       return RunPortOperation([this] {
//           Identify(pavo1::kCmdIdentify, pavo1::kQueryTimeoutMs,
//                    [](std::uint16_t id) { return id >> 8 == pavo1::kDeviceType; },
//                    "No Pavo1 detected", "Device attached is NOT Pavo1");
//           ...the product's commands over m_link...
//       });
//   }
class CDialogP_VK : public CDialogProduct {
public:
    // The page's context menu: "Compare with file...".
    static constexpr int ID_COMPARE_WITH_FILE = 0xE100;
    static constexpr const char* kCompareWithFileText = "&Compare with file...";

    // What a page's operations report their course on; any may be absent.
    struct StatusDisplay {
        CStaticLED* lamp = nullptr;
        ui::ProgressBar* progress = nullptr;
        int statusTextId = 0;  // a static text of the page; 0: none
    };

    static constexpr std::uint8_t kReadCommand = 145;   // 0x91
    static constexpr std::uint8_t kWriteCommand = 144;  // 0x90
    static constexpr std::uint32_t kReadTimeoutMs = 200;

    explicit CDialogP_VK(int templateId);
    explicit CDialogP_VK(ui::DialogTemplate tpl);
    ~CDialogP_VK() override;

    // The current "LocalPortDw" (0 when it is not set).
    unsigned GetLocalPort() const;
    // Opens COM portNumber (or the override path) at baud, 8N1, no flow
    // control, and binds the page's link to it. On failure a message box
    // "Could not open serial port!" (with the system's reason on a second line)
    // and false.
    bool OpenPort(unsigned portNumber, std::uint32_t baud);
    // Closes the port (if open) and enables the page again.
    void ClosePort();
    bool IsPortOpen() const { return m_bPortOpen; }

    // Reads every registered control from the device. `link` null: the
    // page's own link. Throws JException ("Device responded with invalid ID
    // %d", the link's texts) or CSerialException; controls read so far keep
    // the device's values.
    void ReadAllControls(ui::ProgressBar* progress, DeviceLink* link);
    // Writes every registered control whose m_bSend is set. Throws
    // JException ("VKSendControls : Bad control id", the link's texts) or
    // CSerialException.
    void WriteAllControls(ui::ProgressBar* progress, DeviceLink* link);

    DeviceLink& GetLink() { return m_link; }
    CSerialPort& GetSerialPort() { return m_serialPort; }

    // The device path every page opens instead of COM n from "LocalPortDw"
    // (the CLI's --port); nullopt: the stored port.
    static void SetPortOverride(std::optional<std::string> devicePath);
    static const std::optional<std::string>& GetPortOverride();

    // --- What front ends call (buttons, the CLI) -----------------------------

    // The product's rate (9600 or 115200 baud).
    virtual std::uint32_t GetBaudRate() const { return 9600; }
    // The progress bar the page's transfers advance (the status display's).
    virtual ui::ProgressBar* GetProgressBar() { return m_display.progress; }
    // The page's Read and Write: by default open the port, transfer all
    // controls, close it; a failure is shown in a message box. Pages with
    // their own Read and Write buttons override these with their handlers.
    // True when the operation completed.
    virtual bool ReadProduct();
    virtual bool WriteProduct();
    // The page's factory defaults, which the CLI's `defaults` saves: by
    // default the page as it starts; a page that starts empty puts in what
    // its Set Default does.
    virtual void ApplyFactoryDefaults() {}
    // Whether Write sends only the settings changed since the last read, so
    // a command that writes a file reads the device first.
    virtual bool WritesChangesOnly() const { return false; }
    // Operations through a modem unit to a remote product with this number,
    // unit and PIN code; false for a product that has no such connection.
    virtual bool SetRemoteConnection(const std::string& /*phone*/, const std::string& /*unit*/,
                                     const std::string& /*pin*/) {
        return false;
    }
    // Ends a remote connection that stands; true when none stands any more.
    virtual bool EndRemoteConnection() { return true; }
    // The context menu's "Compare with file...": how a file differs from what
    // the page shows. False when no comparer takes this page.
    bool CompareWithFile();
    // Installs what CompareWithFile runs (not owned; null: none, the menu
    // entry is not offered).
    static void SetFileComparer(FileComparer* comparer);

    std::vector<ui::MenuItem> GetContextMenu() const override;

protected:
    // Set once, in the page's constructor.
    void SetStatusDisplay(StatusDisplay display) { m_display = display; }
    const StatusDisplay& GetStatusDisplay() const { return m_display; }
    // The status lamp's icon (CStaticLED::State) and the status text, where the page has them.
    void SetLamp(int state);
    void SetStatusText(const std::string& text);

    // Opens the page's port at `baud` (0: GetBaudRate()) and runs `operation`
    // on it (RunOnOpenPort). False when the port could not be opened (the
    // reason was shown) or the operation failed.
    template <class F>
    bool RunPortOperation(F&& operation, std::uint32_t baud = 0);
    // With the port open: lamp kConnected, `operation`, then lamp kIdle; when
    // it throws JException or CSerialException, lamp kError and its text in a
    // message box. The port is closed however it ends (also when a front end
    // stops it with an exception of its own), then EndOperation. True when it
    // completed.
    template <class F>
    bool RunOnOpenPort(F&& operation);
    // The end of every operation RunOnOpenPort ran: closes the port and resets
    // the progress bar; "Done" as status text when it completed. Pages extend
    // it (enabling rules) or replace it.
    virtual void EndOperation(bool completed);
    void OnCommand(int commandId) override;
    // Runs `step`; the text of the JException or CSerialException it threw,
    // nullopt when it completed. The one pair of handlers of device traffic.
    template <class F>
    static std::optional<std::string> CatchFailure(F&& step);
    // Shows the text of a failed operation, with what may explain it: other
    // programs that have the port open and may have taken the answers, and,
    // where the port serves another product's virtual twin, the port that
    // serves this page's.
    void ShowFailure(const std::string& text) const;
    std::string ExchangeFailureNote() const;

    // Asks the attached product who it is with the short command `command`
    // (value 0) and returns the answer. Throws JException(noDevice) when
    // nothing answers sensibly within timeoutMs, JException(wrongDevice) when
    // accept(answer) is false.
    std::uint16_t Identify(std::uint8_t command, std::uint32_t timeoutMs,
                           const std::function<bool(std::uint16_t)>& accept, const std::string& noDevice,
                           const std::string& wrongDevice);

    CRegistryValue m_regLocalPort;
    CRegistryValue m_regRemotePort;
    CSerialPort m_serialPort;
    DeviceLink m_link;

private:
    bool m_bPortOpen = false;
    bool m_bWasEnabled = true;
    StatusDisplay m_display;
};

template <class F>
std::optional<std::string> CDialogP_VK::CatchFailure(F&& step) {
    try {
        step();
    } catch (const JException& e) {
        return e.GetText();
    } catch (const CSerialException& e) {
        return e.GetErrorMessage();
    }
    return std::nullopt;
}

template <class F>
bool CDialogP_VK::RunPortOperation(F&& operation, std::uint32_t baud) {
    if (!OpenPort(GetLocalPort(), baud ? baud : GetBaudRate())) return false;
    return RunOnOpenPort(std::forward<F>(operation));
}

template <class F>
bool CDialogP_VK::RunOnOpenPort(F&& operation) {
    struct Closer {
        CDialogP_VK& page;
        ~Closer() {
            if (page.IsPortOpen()) page.ClosePort();
        }
    } closer{*this};
    SetLamp(CStaticLED::kConnected);
    const std::optional<std::string> failure = CatchFailure(operation);
    if (failure) {
        SetLamp(CStaticLED::kError);
        ShowFailure(*failure);
    } else {
        SetLamp(CStaticLED::kIdle);
    }
    EndOperation(!failure);
    return !failure;
}
