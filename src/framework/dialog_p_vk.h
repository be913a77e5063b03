#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/registry_value.h"
#include "framework/dialog_product.h"
#include "link/device_link.h"
#include "link/j_exception.h"
#include "link/serial_exception.h"
#include "link/serial_port.h"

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
class CDialogP_VK : public CDialogProduct {
public:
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
    // The progress bar the page's transfers advance (none by default).
    virtual ui::ProgressBar* GetProgressBar() { return nullptr; }
    // The page's Read and Write: by default open the port, transfer all
    // controls, close it; a failure is shown in a message box. Pages with
    // their own Read and Write buttons override these with their handlers.
    // True when the operation completed.
    virtual bool ReadProduct();
    virtual bool WriteProduct();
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

protected:
    // Runs `transfer` between OpenPort and ClosePort with the single handler
    // that shows a failure's text. True when it completed.
    template <class F>
    bool RunPortOperation(F&& transfer);
    // Shows the text of a failed operation.
    static void ShowFailure(const std::string& text);

    CRegistryValue m_regLocalPort;
    CRegistryValue m_regRemotePort;
    CSerialPort m_serialPort;
    DeviceLink m_link;

private:
    bool m_bPortOpen = false;
    bool m_bWasEnabled = true;
};

template <class F>
bool CDialogP_VK::RunPortOperation(F&& transfer) {
    if (!OpenPort(GetLocalPort(), GetBaudRate())) return false;
    // Closed however the operation ends, also when a front end stops it.
    struct Closer {
        CDialogP_VK& page;
        ~Closer() { page.ClosePort(); }
    } closer{*this};
    try {
        transfer();
        return true;
    } catch (const JException& e) {
        ShowFailure(e.GetText());
    } catch (const CSerialException& e) {
        ShowFailure(e.GetErrorMessage());
    }
    return false;
}
