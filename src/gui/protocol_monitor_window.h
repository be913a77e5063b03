#pragma once
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "link/trace_sink.h"

class QLabel;
class QTableView;

namespace gui {

class TraceTableModel;

// Help > "Protocol monitor": the frames of every port as they pass, in a
// table of the last TraceTableModel::kMaxFrames, with Save as (the command
// line's trace form) and Clear. A window of its own, not modal. While shown
// it is the ports' trace sink: a frame only lands in a buffer, which a timer
// moves into the table in batches, so a download is not slowed by the view.
class ProtocolMonitorWindow : public QWidget, public TraceSink {
public:
    static constexpr const char* kTitle = "Protocol monitor";
    static constexpr int kBatchMs = 100;

    explicit ProtocolMonitorWindow(QWidget* parent = nullptr);
    ~ProtocolMonitorWindow() override;

    void OnFrame(TraceFrame&& frame) override;

    // Moves the frames that came into the table now.
    void Drain();
    void Clear();
    // Asks for a file and saves; a failure is shown.
    void SaveAs();
    // Throws std::system_error when the file cannot be written; an existing
    // file is replaced whole or left as it was.
    void SaveTo(const std::string& path);
    TraceTableModel& Model() const { return *m_model; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Listen(bool on);
    void UpdateCount();

    TraceTableModel* m_model;
    QTableView* m_table;
    QLabel* m_count;
    QTimer m_batch;
    std::vector<TraceFrame> m_pending;
    bool m_listening = false;
    TraceSink* m_pPrevious = nullptr;
};

}  // namespace gui
