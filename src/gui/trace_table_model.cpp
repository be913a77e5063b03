/*
 * Serves the protocol monitor's frames to a Qt view, one row per TraceFrame in a deque. Cells are
 * formatted on each request through TraceLine and FrameDecoder, and nothing is cached. Append adds
 * a batch with at most one removal and one insertion notice and keeps the row count at or below
 * kMaxFrames. Clear resets the model. Text gives every row in TraceLine::Format form. Times count
 * from m_startUs.
 */
#include "gui/trace_table_model.h"

#include <QBrush>
#include <QColor>
#include <QFontDatabase>
#include <algorithm>
#include <iterator>

#include "gui/text_conversion.h"
#include "link/frame_decoder.h"
#include "link/trace_line.h"

namespace gui {

TraceTableModel::TraceTableModel(std::uint64_t startUs, QObject* parent)
    : QAbstractTableModel(parent), m_startUs(startUs) {}

int TraceTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_frames.size());
}

int TraceTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant TraceTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const TraceFrame& frame = Frame(index.row());
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case kTime: return toQt(TraceLine::Milliseconds(frame, m_startUs));
                case kDirection: return QString(QLatin1Char(TraceLine::Direction(frame)));
                // The baud rate is wrapped as uint, so the view gets an unsigned number.
                case kBaud: return static_cast<uint>(frame.baud);
                case kBytes: return toQt(TraceLine::Hex(frame.bytes));
                case kFrame: return toQt(FrameDecoder::Describe(frame));
            }
            return {};
        case Qt::ToolTipRole:
            // Long frames do not fit their cells.
            if (index.column() == kBytes) return toQt(TraceLine::Hex(frame.bytes));
            if (index.column() == kFrame) return toQt(FrameDecoder::Describe(frame));
            return {};
        case Qt::TextAlignmentRole:
            if (index.column() == kTime || index.column() == kBaud)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::FontRole:
            if (index.column() == kBytes) return QFontDatabase::systemFont(QFontDatabase::FixedFont);
            return {};
        case Qt::ForegroundRole: {
            // What went wrong stands out; received frames are set apart from sent.
            if (index.column() == kFrame) {
                // Describe runs again on each foreground request. Texts containing "does not
                // match" or "incomplete", or equal to "no frame", are drawn dark red. This check
                // comes before the received colour, so an error in a received frame shows red.
                const std::string text = FrameDecoder::Describe(frame);
                if (text.find("does not match") != std::string::npos || text.find("incomplete") != std::string::npos ||
                    text == "no frame")
                    return QBrush(QColor(0xB0, 0x00, 0x00));
            }
            if (frame.direction == TraceFrame::Direction::Received) return QBrush(QColor(0x00, 0x40, 0x90));
            return {};
        }
        default: return {};
    }
}

QVariant TraceTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case kTime: return QStringLiteral("ms");
        case kDirection: return QString();
        case kBaud: return QStringLiteral("Baud");
        case kBytes: return QStringLiteral("Bytes");
        case kFrame: return QStringLiteral("Frame");
    }
    return {};
}

void TraceTableModel::Append(std::vector<TraceFrame>&& frames) {
    if (frames.empty()) return;
    auto first = frames.begin();
    // For example, a batch of 100005 frames skips its 5 oldest, so only the newest kMaxFrames are
    // added.
    if (frames.size() > kMaxFrames) first += static_cast<std::ptrdiff_t>(frames.size() - kMaxFrames);
    const std::size_t adding = static_cast<std::size_t>(frames.end() - first);
    // The oldest go before the new come, so the view never holds more.
    const std::size_t total = m_frames.size() + adding;
    if (total > kMaxFrames) {
        // For example, with 99990 rows held and 20 added, the total is 100010, so 10 rows (0 to 9)
        // go. When the batch alone fills the cap, every held row goes.
        const std::size_t drop = std::min(m_frames.size(), total - kMaxFrames);
        beginRemoveRows({}, 0, static_cast<int>(drop) - 1);
        m_frames.erase(m_frames.begin(), m_frames.begin() + static_cast<std::ptrdiff_t>(drop));
        endRemoveRows();
    }
    const int row = static_cast<int>(m_frames.size());
    // Each change to the deque is wrapped in its begin and end notice, as the view requires to
    // stay in step.
    beginInsertRows({}, row, row + static_cast<int>(adding) - 1);
    m_frames.insert(m_frames.end(), std::make_move_iterator(first), std::make_move_iterator(frames.end()));
    endInsertRows();
    // The moved-from frames are cleared, so the caller gets back an empty vector.
    frames.clear();
}

void TraceTableModel::Clear() {
    beginResetModel();
    m_frames.clear();
    endResetModel();
}

std::string TraceTableModel::Text() const {
    std::string text;
    for (const TraceFrame& frame : m_frames) {
        text += TraceLine::Format(frame, m_startUs);
        // Every line ends with a newline, and no frames give an empty string.
        text += '\n';
    }
    return text;
}

}  // namespace gui
