#pragma once
#include <QAbstractTableModel>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "link/trace_frame.h"

namespace gui {

// The protocol monitor's frames, one row each: time, direction, baud rate,
// bytes and what they are. Keeps the last kMaxFrames; frames come in
// batches, so a firmware download costs the view one insertion per batch.
class TraceTableModel : public QAbstractTableModel {
public:
    static constexpr std::size_t kMaxFrames = 100000;
    enum Column { kTime, kDirection, kBaud, kBytes, kFrame, kColumnCount };

    // startUs: the time the trace counts from (platform::nowUs()).
    explicit TraceTableModel(std::uint64_t startUs, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Appends the batch; the oldest frames beyond kMaxFrames go.
    void Append(std::vector<TraceFrame>&& frames);
    void Clear();
    const TraceFrame& Frame(int row) const { return m_frames[static_cast<std::size_t>(row)]; }
    // The command line's trace form, one line per frame.
    std::string Text() const;

private:
    std::deque<TraceFrame> m_frames;
    std::uint64_t m_startUs;
};

}  // namespace gui
