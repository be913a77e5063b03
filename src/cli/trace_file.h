#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "link/trace_sink.h"

namespace cli {

// --trace FILE: every port's frames are kept in memory while a device
// operation runs and appended to FILE once its port closes (and at the end),
// so no file write falls between a frame and the wait for its reply.
// Installed as the ports' trace sink for its lifetime.
class TraceFile : public TraceSink {
public:
    // Throws UsageError when path cannot be opened for appending.
    explicit TraceFile(const std::string& path);
    ~TraceFile() override;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    void OnFrame(TraceFrame&& frame) override { m_frames.push_back(std::move(frame)); }
    void OnPortClosed() override { WriteOut(); }

    // Appends what is held; false once any write to the file has failed.
    bool WriteOut();
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::ofstream m_file;
    std::uint64_t m_startUs;
    std::vector<TraceFrame> m_frames;
    TraceSink* m_pPrevious;
};

}  // namespace cli
