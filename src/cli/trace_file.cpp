/*
 * Collects the ports' trace frames in memory and appends them to a file as formatted lines. It
 * installs itself as the serial ports' trace sink and puts back the previous sink when it is
 * destroyed.
 */
#include "cli/trace_file.h"

#include <cerrno>
#include <cstring>

#include "cli/usage_error.h"
#include "link/serial_port.h"
#include "link/trace_line.h"
#include "platform/clock.h"

namespace cli {

TraceFile::TraceFile(const std::string& path)
    : m_path(path), m_startUs(platform::nowUs()), m_pPrevious(CSerialPort::GetTraceSink()) {
    // errno is cleared first, so a failed open that sets no errno gives a message without strerror
    // text.
    errno = 0;
    m_file.open(path, std::ios::out | std::ios::app | std::ios::binary);
    if (!m_file) {
        const int error = errno;
        throw UsageError("cannot open the trace file " + path + (error ? std::string(": ") + std::strerror(error) : std::string()));
    }
    CSerialPort::SetTraceSink(this);
}

TraceFile::~TraceFile() {
    // The previous sink is restored before the last write, so no frame arrives during the write.
    CSerialPort::SetTraceSink(m_pPrevious);
    WriteOut();
}

bool TraceFile::WriteOut() {
    // Each frame's time is shown relative to m_startUs, the moment the file was opened.
    for (const TraceFrame& frame : m_frames) m_file << TraceLine::Format(frame, m_startUs) << '\n';
    m_frames.clear();
    m_file.flush();
    return static_cast<bool>(m_file);
}

}  // namespace cli
