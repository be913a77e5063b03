/*
 * Shows the serial ports' trace frames in a table backed by TraceTableModel, with a frame count,
 * Save as and Clear. Showing the window installs it as the CSerialPort trace sink, and hiding or
 * destroying it gives the sink back to the one it replaced. OnFrame only queues a frame and starts
 * a single-shot timer, and the timer's Drain appends the whole queue to the model at once. Drain
 * also runs when the window hides and before every save, so the table and the file include every
 * frame received so far.
 */
#include "gui/protocol_monitor_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <system_error>

#include "gui/resource_images.h"
#include "gui/text_conversion.h"
#include "gui/trace_table_model.h"
#include "link/serial_port.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "ui/requests.h"

namespace gui {

namespace {
constexpr const char* kFilter = "Trace files (*.log)|*.log|Text files (*.txt)|*.txt|All Files (*.*)|*.*||";
}

ProtocolMonitorWindow::ProtocolMonitorWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_model(new TraceTableModel(platform::nowUs(), this)), m_table(new QTableView(this)),
      m_count(new QLabel(this)) {
    setWindowTitle(QString::fromLatin1(kTitle));
    setWindowIcon(ResourceImages::applicationIcon());
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setWordWrap(false);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    // Fixed sizes: a view that measured 100 000 rows would lag behind the line.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows keep one fixed height of the font's line height plus 4 pixels of padding.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 4);
    m_table->verticalHeader()->hide();
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Column widths count widths of the digit 0. With a digit 7 pixels wide, the time column is 77
    // pixels and the bytes column 252, and the last column stretches to fill the rest.
    const int digit = m_table->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    m_table->setColumnWidth(TraceTableModel::kTime, digit * 11);
    m_table->setColumnWidth(TraceTableModel::kDirection, digit * 3);
    m_table->setColumnWidth(TraceTableModel::kBaud, digit * 8);
    m_table->setColumnWidth(TraceTableModel::kBytes, digit * 36);
    header->setStretchLastSection(true);

    auto* saveAs = new QPushButton(QStringLiteral("Save as\u2026"), this);
    auto* clear = new QPushButton(QStringLiteral("Clear"), this);
    connect(saveAs, &QPushButton::clicked, this, [this] { SaveAs(); });
    connect(clear, &QPushButton::clicked, this, [this] { Clear(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_count, 1);
    buttons->addWidget(saveAs);
    buttons->addWidget(clear);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(1000, 520);

    // OnFrame starts this timer only when it is idle, so all frames that arrive within kBatchMs of
    // the first one in a burst share one Drain.
    m_batch.setSingleShot(true);
    m_batch.setInterval(kBatchMs);
    connect(&m_batch, &QTimer::timeout, this, [this] { Drain(); });
    UpdateCount();
}

ProtocolMonitorWindow::~ProtocolMonitorWindow() { Listen(false); }

void ProtocolMonitorWindow::Listen(bool on) {
    // Calls that repeat the current state do nothing, so m_pPrevious is saved only once per show.
    if (on == m_listening) return;
    m_listening = on;
    if (on) {
        m_pPrevious = CSerialPort::GetTraceSink();
        CSerialPort::SetTraceSink(this);
    } else if (CSerialPort::GetTraceSink() == this) {
        CSerialPort::SetTraceSink(m_pPrevious);
    }
}

void ProtocolMonitorWindow::showEvent(QShowEvent* event) {
    Listen(true);
    QWidget::showEvent(event);
}

void ProtocolMonitorWindow::hideEvent(QHideEvent* event) {
    Listen(false);
    // Listening stops first, so this drain moves every frame received up to the hide into the
    // table.
    Drain();
    QWidget::hideEvent(event);
}

void ProtocolMonitorWindow::OnFrame(TraceFrame&& frame) {
    m_pending.push_back(std::move(frame));
    // One wake-up per batch, none while the line is quiet.
    if (!m_batch.isActive()) m_batch.start();
}

void ProtocolMonitorWindow::Drain() {
    m_batch.stop();
    if (m_pending.empty()) return;
    QScrollBar* bar = m_table->verticalScrollBar();
    // Checked before appending, because Append raises the maximum and the old position would then
    // no longer equal it.
    const bool atEnd = bar->value() == bar->maximum();
    m_model->Append(std::move(m_pending));
    m_pending.clear();
    // Follows the line unless the user scrolled back to look at something.
    if (atEnd) m_table->scrollToBottom();
    UpdateCount();
}

void ProtocolMonitorWindow::Clear() {
    // Queued frames are dropped as well, so a pending batch cannot bring rows back after the
    // clear; if the timer still fires, Drain returns at once on the empty buffer.
    m_pending.clear();
    m_model->Clear();
    UpdateCount();
}

void ProtocolMonitorWindow::UpdateCount() {
    m_count->setText(QStringLiteral("%1 frames").arg(m_model->rowCount()));
}

void ProtocolMonitorWindow::SaveTo(const std::string& path) {
    // Draining first puts frames that are still waiting for the timer into the file.
    Drain();
    platform::writeFileAtomically(path, m_model->Text());
}

void ProtocolMonitorWindow::SaveAs() {
    const std::string path = ui::GetSaveFileName(kFilter, "log", "trace.log");
    // fileDialog returns an empty path when the dialog is not accepted, and then nothing is saved.
    if (path.empty()) return;
    try {
        SaveTo(path);
    } catch (const std::system_error& e) {
        ui::MessageBox("Could not save the trace to " + path + ":\n" + e.code().message(), kTitle,
                       ui::MB_OK | ui::MB_ICONERROR);
    }
}

}  // namespace gui
