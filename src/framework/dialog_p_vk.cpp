/*
 * Implements the device-facing half of a product page: opening and closing the page's serial port
 * around one operation, the parameter read and write loops over the registered controls,
 * identification of the attached product, and the texts shown when an exchange fails. OpenPort
 * disables the page and ClosePort restores its earlier enabled state. The read and write loops
 * take each parameter id from the control or its registry key and check that each answer echoes
 * that id. The port override and the file comparer are process-wide statics shared by every page.
 */
#include "framework/dialog_p_vk.h"

#include <algorithm>
#include <cstring>

#include "framework/bound_value.h"
#include "link/j_exception.h"
#include "link/serial_exception.h"
#include "platform/port_map.h"
#include "platform/virtual_port_registry.h"
#include "ui/progress_bar.h"
#include "ui/requests.h"

namespace {

// Function-local statics hold one comparer for every page; it is set through SetFileComparer and
// is not owned.
FileComparer*& fileComparer() {
    static FileComparer* comparer = nullptr;
    return comparer;
}

std::optional<std::string>& portOverride() {
    static std::optional<std::string> path;
    return path;
}

std::uint16_t ParamIdOf(CBoundValue& control, int key) {
    const std::uint16_t id = control.GetParamId();
    // A control left at 0xFFFF travels under the low 16 bits of its registry key, so key 0x12345
    // gives id 0x2345.
    return id == CBoundValue::kUseControlId ? static_cast<std::uint16_t>(static_cast<std::uint32_t>(key) & 0xFFFF) : id;
}

void StartProgress(ui::ProgressBar* progress, int count) {
    if (!progress) return;
    progress->SetRange(0, count);
    progress->SetStep(1);
    // The bar starts at 1, not 0, and each StepIt advances it by one toward the control count.
    progress->SetPos(1);
}

void StepProgress(ui::ProgressBar* progress) {
    if (progress) progress->StepIt();
}

}  // namespace

CDialogP_VK::CDialogP_VK(int templateId)
    : CDialogProduct(templateId),
      m_regLocalPort("LocalPortDw", CRegistryValue::Type::Dword),
      m_regRemotePort("RemotePortDw", CRegistryValue::Type::Dword) {}

CDialogP_VK::CDialogP_VK(ui::DialogTemplate tpl)
    : CDialogProduct(std::move(tpl)),
      m_regLocalPort("LocalPortDw", CRegistryValue::Type::Dword),
      m_regRemotePort("RemotePortDw", CRegistryValue::Type::Dword) {}

// Only the port itself is closed here; the page's enabled state is not touched during destruction.
CDialogP_VK::~CDialogP_VK() { m_serialPort.Close(); }

void CDialogP_VK::SetPortOverride(std::optional<std::string> devicePath) { portOverride() = std::move(devicePath); }

const std::optional<std::string>& CDialogP_VK::GetPortOverride() { return portOverride(); }

unsigned CDialogP_VK::GetLocalPort() const {
    std::uint32_t n = 0;
    m_regLocalPort.ReadDword(n);
    return n;
}

bool CDialogP_VK::OpenPort(unsigned portNumber, std::uint32_t baud) {
    try {
        // When the override path is set, it is used instead of the port number for every page.
        if (portOverride())
            m_serialPort.OpenPath(*portOverride(), baud, CSerialPort::NoParity, 8, CSerialPort::OneStopBit,
                                  CSerialPort::NoFlowControl);
        else
            m_serialPort.Open(static_cast<int>(portNumber), baud, CSerialPort::NoParity, 8, CSerialPort::OneStopBit,
                              CSerialPort::NoFlowControl);
        m_serialPort.SetReadTimeoutsImmediate();
        m_serialPort.SetWriteTimeoutsBlocking();
    } catch (const CSerialException& e) {
        // A partly opened port is closed again, so the next attempt does not find it still open.
        m_serialPort.Close();
        ui::AfxMessageBox("Could not open serial port!\n" + e.GetErrorMessage(), ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    m_link.SetPort(&m_serialPort);
    // Only the first open records whether the page was enabled. Otherwise a second OpenPort while
    // already open would record the disabled state and leave the page disabled after ClosePort.
    if (!m_bPortOpen) {
        m_bPortOpen = true;
        m_bWasEnabled = IsWindowEnabled();
        EnableWindow(false);
    }
    return true;
}

std::string CDialogP_VK::ExchangeFailureNote() const {
    // The path comes from the override or from the port map for LocalPortDw; without a path there
    // is nothing to add.
    const std::optional<std::string> path =
        portOverride() ? portOverride() : platform::PortMap::devicePathOf(GetLocalPort());
    if (!path) return {};
    const unsigned number = platform::PortMap::numberAt(*path);
    // Name preference: the open port's own name, else COMn followed by the path, else the bare
    // path.
    const std::string portName = !m_serialPort.GetPortName().empty() ? m_serialPort.GetPortName()
                                 : number != 0 ? "COM" + std::to_string(number) + " (" + *path + ")"
                                               : *path;
    std::string note = CSerialException::OtherHoldersNote(portName, *path);
    std::string served;
    // The virtual-port hint is added only when the number belongs to a virtual port that serves a
    // product other than this page's own virtual one.
    if (number == 0 || !platform::VirtualPortRegistry::isVirtual(number, &served)) return note;
    const std::string own = "Virtual " + GetProductName();
    if (served == own) return note;
    for (const platform::VirtualPort& port : platform::VirtualPortRegistry::live())
        if (port.name == own)
            note += "\nCOM" + std::to_string(number) + " serves the " + served + "; this page's virtual product, the " +
                    own + ", is on COM" + std::to_string(port.number) + ": choose it on the Settings page.";
    return note;
}

void CDialogP_VK::ClosePort() {
    m_serialPort.Close();
    if (m_bPortOpen) {
        m_bPortOpen = false;
        EnableWindow(m_bWasEnabled);
    }
}

void CDialogP_VK::ReadAllControls(ui::ProgressBar* progress, DeviceLink* link) {
    if (!link) link = &m_link;
    const auto controls = GetRegisteredControls();
    StartProgress(progress, static_cast<int>(controls.size()));
    if (controls.empty()) return;
    std::uint8_t buffer[DeviceLink::kMaxFrameSize];
    // Controls go in registry order, one request and one answer each; the request is the 16-bit
    // id, low byte first.
    for (auto& [key, control] : controls) {
        const std::uint16_t id = ParamIdOf(*control, key);
        // sendMessage throws away what came in before it sends.
        const std::uint8_t request[2] = {static_cast<std::uint8_t>(id & 0xFF), static_cast<std::uint8_t>(id >> 8)};
        link->sendMessage(kReadCommand, request, 2);
        const std::uint8_t length = link->waitRead(kReadTimeoutMs, kReadCommand, buffer);
        // Only the id: the device has no value for it; the control keeps its own.
        if (length <= 2) continue;
        const std::uint16_t answered = static_cast<std::uint16_t>(buffer[2] | buffer[3] << 8);
        if (answered != id) throw JException("Device responded with invalid ID " + std::to_string(answered));
        // The value bytes follow the echoed id and are read in the layout the control itself uses.
        control->SetData(length - 2, buffer + 4, control->GetFormat());
        control->Normalize();
        StepProgress(progress);
    }
}

void CDialogP_VK::WriteAllControls(ui::ProgressBar* progress, DeviceLink* link) {
    if (!link) link = &m_link;
    const auto controls = GetRegisteredControls();
    StartProgress(progress, static_cast<int>(controls.size()));
    if (controls.empty()) return;
    std::uint8_t payload[255];
    std::uint8_t buffer[DeviceLink::kMaxFrameSize];
    for (auto& [key, control] : controls) {
        if (control->m_bSend) {
            // A negative length counts as 0, so the frame then carries only the id.
            const int length = std::max(control->GetDataLength(), 0);
            const std::uint16_t id = ParamIdOf(*control, key);
            const std::uint8_t* data = control->GetData();
            // One frame carries at most 255 bytes: the id and 253 value bytes.
            const int payloadLength = std::min(length + 2, 255);
            // Example: a 300-byte value gives payloadLength 255, so 253 value bytes go out while
            // the time-out below is 10 × 300 + 120 = 3120 ms. A 2-byte value sends 4 bytes and
            // waits 140 ms.
            payload[0] = static_cast<std::uint8_t>(id & 0xFF);
            payload[1] = static_cast<std::uint8_t>(id >> 8);
            if (payloadLength > 2) std::memcpy(payload + 2, data, static_cast<std::size_t>(payloadLength - 2));
            link->sendMessage(kWriteCommand, payload, static_cast<std::uint8_t>(payloadLength));
            // The time-out grows with the whole value, also the part cut off.
            const std::uint8_t answerLength =
                link->waitRead(10u * static_cast<std::uint32_t>(length) + 120u, kWriteCommand, buffer);
            // The answer must echo the id that was written; otherwise the whole write stops with
            // an exception.
            if (answerLength < 2 || static_cast<std::uint16_t>(buffer[2] | buffer[3] << 8) != id)
                throw JException("VKSendControls : Bad control id");
        }
        // Controls with m_bSend clear still advance the bar, so it reaches the full count.
        StepProgress(progress);
    }
}

void CDialogP_VK::ShowFailure(const std::string& text) const {
    ui::AfxMessageBox(text + ExchangeFailureNote(), ui::MB_OK | ui::MB_ICONERROR);
}

void CDialogP_VK::SetLamp(int state) {
    if (m_display.lamp) m_display.lamp->SetState(state);
}

void CDialogP_VK::SetStatusText(const std::string& text) {
    if (m_display.statusTextId) SetDlgItemText(m_display.statusTextId, text);
}

void CDialogP_VK::EndOperation(bool completed) {
    ClosePort();
    // The bar goes back to 0 whether or not the operation completed.
    if (m_display.progress) m_display.progress->SetPos(0);
    if (completed) SetStatusText("Done");
}

std::uint16_t CDialogP_VK::Identify(std::uint8_t command, std::uint32_t timeoutMs,
                                    const std::function<bool(std::uint16_t)>& accept, const std::string& noDevice,
                                    const std::string& wrongDevice) {
    std::optional<std::uint16_t> answer;
    // Whatever went wrong on the line, the technician learns that no such product answered.
    if (CatchFailure([&] { answer = m_link.sendCommand(command, 0, timeoutMs); })) throw JException(noDevice);
    // Reached only when no failure was caught, so answer holds the reply here.
    if (!accept(*answer)) throw JException(wrongDevice);
    return *answer;
}

void CDialogP_VK::SetFileComparer(FileComparer* comparer) { fileComparer() = comparer; }

bool CDialogP_VK::CompareWithFile() {
    if (!fileComparer() || !fileComparer()->Compares(*this)) return false;
    fileComparer()->CompareWithFile(*this);
    return true;
}

std::vector<ui::MenuItem> CDialogP_VK::GetContextMenu() const {
    // The menu and CompareWithFile check the same condition, so the entry is offered only when a
    // comparer takes this page.
    if (!fileComparer() || !fileComparer()->Compares(*this)) return {};
    return {{ID_COMPARE_WITH_FILE, kCompareWithFileText}};
}

void CDialogP_VK::OnCommand(int commandId) {
    // Other command ids are ignored here.
    if (commandId == ID_COMPARE_WITH_FILE) CompareWithFile();
}

bool CDialogP_VK::ReadProduct() {
    // A null link means the page's own m_link, which RunPortOperation opens at GetBaudRate().
    return RunPortOperation([this] { ReadAllControls(GetProgressBar(), nullptr); });
}

bool CDialogP_VK::WriteProduct() {
    return RunPortOperation([this] { WriteAllControls(GetProgressBar(), nullptr); });
}
