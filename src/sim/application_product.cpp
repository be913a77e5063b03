/*
 * Simulates a device running application firmware in front of the bootloader simulation it
 * inherits. In application mode it answers a fixed list of identification queries at its own baud
 * rate. A reset request switches it to bootloader mode and starts a boot delay; after that, frames
 * go to BootloaderProduct. Each model in kModels ties a name and a file tag to a baud rate and its
 * answers. The mode, the boot delay, the wake time and the reset count are held under mutex_.
 */
#include "sim/application_product.h"

#include <array>

namespace sim {
namespace {

using Answer = ApplicationProduct::Answer;
using Model = ApplicationProduct::Model;

// Each Answer pairs a query code with the value returned in a short reply frame; a model answers
// only the codes in its array.
constexpr std::array<Answer, 2> kSstCnv{{{0x26, 0x0200}, {0x27, 0x0001}}};
constexpr std::array<Answer, 2> kDuduCnv{{{0x26, 0x0200}, {0x27, 0x0002}}};
constexpr std::array<Answer, 2> kStCnv{{{0x26, 0x0200}, {0x27, 0x0004}}};
constexpr std::array<Answer, 2> kKbCna{{{0x26, 0x0200}, {0x27, 0x0005}}};
constexpr std::array<Answer, 2> kCna{{{0x26, 0x0200}, {0x27, 0x0006}}};
// Where the check reads only the high byte, the low byte is some version, not 0.
constexpr std::array<Answer, 1> kVdu{{{0x26, 0x0A03}}};
constexpr std::array<Answer, 1> kVen{{{0x26, 0x0B02}}};
constexpr std::array<Answer, 1> kKbPv1{{{0x26, 0x0203}}};
constexpr std::array<Answer, 1> kPlPv1{{{0x26, 0x0201}}};
constexpr std::array<Answer, 1> kPlPv2{{{0x26, 0x0301}}};
constexpr std::array<Answer, 1> kR1Vbs{{{0x1B, 0x0004}}};
constexpr std::array<Answer, 1> kR2Vbs{{{0x1B, 0x0904}}};
// With no answers, this model ignores every query in application mode and only takes the reset
// request.
constexpr std::array<Answer, 0> kR1Val{};
constexpr std::array<Answer, 1> kR1VQ{{{0x1B, 0x0D01}}};

constexpr std::array kModels{
    Model{"app-sst-cnv", ".sst.cnv.hex", "0x26 -> 0x0200, 0x27 -> 0x0001 at 115200 baud", 115200, kSstCnv},
    Model{"app-dudu-cnv", ".dudu.cnv.hex", "0x26 -> 0x0200, 0x27 -> 0x0002 at 115200 baud", 115200, kDuduCnv},
    Model{"app-st-cnv", ".st.cnv.hex", "0x26 -> 0x0200, 0x27 -> 0x0004 at 115200 baud", 115200, kStCnv},
    Model{"app-kb-cna", ".kb.cna.hex", "CantorBus: 0x26 -> 0x0200, 0x27 -> 0x0005 at 115200 baud", 115200, kKbCna},
    Model{"app-cna", ".cna.hex", "Cantor: 0x26 -> 0x0200, 0x27 -> 0x0006 at 115200 baud", 115200, kCna},
    Model{"app-vdu", ".vdu.hex", "Duo: 0x26 -> 0x0A03 at 115200 baud", 115200, kVdu},
    Model{"app-ven", ".ven.hex", "Ensa: 0x26 -> 0x0B02 at 9600 baud", 9600, kVen},
    Model{"app-kb-pv1", ".kb.pv1.hex", "Pavo1Bus: 0x26 -> 0x0203 at 9600 baud", 9600, kKbPv1},
    Model{"app-pl-pv1", ".pl.pv1.hex", "Pavo1: 0x26 -> 0x0201 at 9600 baud", 9600, kPlPv1},
    Model{"app-pl-pv2", ".pl.pv2.hex", "Pavo2: 0x26 -> 0x0301 at 115200 baud", 115200, kPlPv2},
    Model{"app-r1-vbs", ".r1.vbs.hex", "0x1B -> 0x0004 at 9600 baud", 9600, kR1Vbs},
    Model{"app-r2-vbs", ".r2.vbs.hex", "0x1B -> 0x0904 at 9600 baud", 9600, kR2Vbs},
    Model{"app-r1-val", ".r1.val.hex", "no identification queries, 9600 baud", 9600, kR1Val},
    Model{"app-r1-v-q", ".r1.v_q.hex", "0x1B -> 0x0D01 at 9600 baud", 9600, kR1VQ},
};

}  // namespace

ApplicationProduct::ApplicationProduct(std::uint32_t baud, std::vector<Answer> answers, BootloaderOptions options)
    : BootloaderProduct(options), baud_(baud), answers_(std::move(answers)) {}

std::span<const Model> ApplicationProduct::models() { return kModels; }

// Matches either the model name ("app-vdu") or the file tag (".vdu.hex"); the first match wins,
// and the result is null when none matches.
std::unique_ptr<ApplicationProduct> ApplicationProduct::make(std::string_view nameOrTag, BootloaderOptions options) {
    for (const Model& m : kModels)
        if (m.name == nameOrTag || m.tag == nameOrTag)
            return std::make_unique<ApplicationProduct>(m.baud, std::vector<Answer>(m.answers.begin(), m.answers.end()),
                                                        options);
    return nullptr;
}

void ApplicationProduct::setBootMs(std::uint32_t ms) {
    std::lock_guard lock(mutex_);
    bootTime_ = std::chrono::milliseconds(ms);
}

void ApplicationProduct::setInBootloader(bool inBootloader) {
    std::lock_guard lock(mutex_);
    inBootloader_ = inBootloader;
    // Clearing awakeAt_ to the epoch means a device placed in bootloader mode this way answers at
    // once, with no boot delay.
    awakeAt_ = Clock::time_point{};
}

bool ApplicationProduct::inBootloader() const {
    std::lock_guard lock(mutex_);
    return inBootloader_;
}

int ApplicationProduct::resets() const {
    std::lock_guard lock(mutex_);
    return resets_;
}

bool ApplicationProduct::listensAt(std::uint32_t baud) const {
    std::lock_guard lock(mutex_);
    // In bootloader mode only the bootloader's rate works; in application mode the device hears
    // its own rate and also kResetBaud, where the reset request arrives.
    return inBootloader_ ? baud == kBaud : (baud == baud_ || baud == kResetBaud);
}

// Returns the device to application mode, so later frames take the application path of onFrame.
void ApplicationProduct::finished() { inBootloader_ = false; }

Reply ApplicationProduct::onFrame(const Frame& frame, const LineState& line) {
    {
        std::lock_guard lock(mutex_);
        if (!inBootloader_) {
            // Application mode ignores long frames and frames with a bad checksum.
            if (frame.isLong || !frame.checksumOk) return {};
            if (frame.code == kCmdBootloader && frame.value == 0) {
                // The reset request: at 9600 baud, or at a rate the device
                // cannot be sure of because the port was reopened since.
                if (line.baudCertain && line.baud != kResetBaud) return {};
                inBootloader_ = true;
                // Frames are dropped until the boot time has passed; each accepted reset is
                // counted.
                awakeAt_ = Clock::now() + bootTime_;
                ++resets_;
                return {};
            }
            // Identification queries get answers only at the model's own rate; the first Answer
            // with the frame's code replies.
            if (line.baud != baud_) return {};
            for (const Answer& a : answers_)
                if (a.query == frame.code) return {ReplyChunk::shortFrame(a.query, a.value)};
            return {};
        }
        // Frames are dropped while the boot delay runs.
        if (Clock::now() < awakeAt_) return {};  // still starting its bootloader
    }
    // The lock's scope has ended, so the bootloader handles the frame without mutex_ held.
    return BootloaderProduct::onFrame(frame, line);
}

}  // namespace sim
