/*
 * Simulates the Alto telephone: a settings memory that starts at factory values, and a handler
 * that answers the short memory commands while counting program starts and ends. Each frame passes
 * through a FrameLog::AddOnReturn entry before any check. Frames with a bad checksum get no
 * answer, and long frames go to onOtherFrame, which a subclass can override. m_mutex guards the
 * memory, version and counters, and the accessors return copies.
 */
#include "phones/virtual_alto.h"

#include <algorithm>
#include <iterator>

#include "phones/phone_image_dlg.h"
#include "phones/phone_image_settings.h"

namespace sim {

// Delegates to the protected constructor, which lets a subclass pass its own image and version.
VirtualAlto::VirtualAlto() : VirtualAlto(FactoryImage(), kSoftwareVersion) {}

VirtualAlto::VirtualAlto(const PhoneImage& factory, std::uint16_t version) : m_image(factory), m_version(version) {}

PhoneImage::Values VirtualAlto::StartValues(std::span<const SettingRow> rows, const std::map<int, std::string>& texts) {
    PhoneImage::Values v;
    for (const SettingRow& row : rows) {
        switch (row.kind) {
            case SettingRow::Kind::Edit: v.texts[row.id] = row.start; break;
            case SettingRow::Kind::Choice: {
                const auto* names = std::begin(basso::kCallTypeNames);
                // The index of the start value in kCallTypeNames; a start that is not in the list
                // gives the list's length.
                const auto entry = std::find(names, std::end(basso::kCallTypeNames), row.start) - names;
                // The row's id picks which callTypes slot it fills; an id that matches no slot
                // changes nothing.
                for (std::size_t i = 0; i < v.callTypes.size(); ++i)
                    if (row.id == CPhoneImageDlg::IDC_CALL_TYPE[i]) v.callTypes[i] = static_cast<int>(entry);
                break;
            }
            case SettingRow::Kind::Check:
            case SettingRow::Kind::Radio:
                (row.id == CPhoneImageDlg::IDC_RECEIPT ? v.receipt : v.detectDialtone) = row.start == "1";
                break;
        }
    }
    // The given texts override the start values; for example, IDC_TEST_DAYS starts as "00" and the
    // factory texts make it "07".
    for (const auto& [id, text] : texts) v.texts[id] = text;
    return v;
}

// The Alto's page at its start values but for the numbers and codes.
PhoneImage::Values VirtualAlto::CommonFactoryValues() {
    using D = CPhoneImageDlg;
    const std::map<int, std::string> texts = {
        {D::IDC_ALARM_CODE, "10002345"},  {D::IDC_PHONE[0], "0800223344"},    {D::IDC_PHONE[1], "0800223355"},
        {D::IDC_TEST, "0201234599"},      {D::IDC_SUPERVISION, "0201234567"}, {D::IDC_TEST_DAYS, "07"},  // weekly
    };
    // The Alto's table holds only the shared rows, so these values fit both models.
    return StartValues(AltoSettings(), texts);
}

PhoneImage VirtualAlto::FactoryImage() {
    PhoneImage image = PhoneImage::Encode(CommonFactoryValues());
    // Bytes the pages read but never write: the telephone's own.
    image.Set(basso::kReservedAddress, 0x5A);
    image.Set(basso::kReservedAddress + 1, 0xA5);
    return image;
}

PhoneImage VirtualAlto::image() const {
    std::lock_guard lock(m_mutex);
    // Returns a copy taken under the lock, never a memory in the middle of a write.
    return m_image;
}

void VirtualAlto::setImage(const PhoneImage& image) {
    std::lock_guard lock(m_mutex);
    m_image = image;
}

void VirtualAlto::setSoftwareVersion(std::uint16_t version) {
    std::lock_guard lock(m_mutex);
    m_version = version;
}

bool VirtualAlto::programming() const {
    std::lock_guard lock(m_mutex);
    return m_programming;
}

int VirtualAlto::programmingStarts() const {
    std::lock_guard lock(m_mutex);
    return m_starts;
}

int VirtualAlto::programmingEnds() const {
    std::lock_guard lock(m_mutex);
    return m_ends;
}

std::vector<Frame> VirtualAlto::frames() const { return m_log.frames(); }

void VirtualAlto::clearLog() { m_log.clear(); }

bool VirtualAlto::listensAt(std::uint32_t baud) const { return baud == basso::kBaud; }

Reply VirtualAlto::onFrame(const Frame& frame, const LineState&) {
    const FrameLog::AddOnReturn logged(m_log, frame);
    // A frame with a bad checksum is still logged but gets no answer.
    if (!frame.checksumOk) return {};
    // Long frames are passed on before the lock is taken, so onOtherFrame runs without m_mutex
    // held.
    if (frame.isLong) return onOtherFrame(frame);

    std::lock_guard lock(m_mutex);
    // Each reply repeats the request's command code together with a 16-bit value.
    const auto answer = [&](std::uint16_t value) { return Reply{ReplyChunk::shortFrame(frame.code, value)}; };
    switch (frame.code) {
        case basso::kCmdBeginProgramming:
            m_programming = true;
            ++m_starts;
            return answer(0);
        case basso::kCmdEndProgramming:
            m_programming = false;
            ++m_ends;
            return answer(0);
        case basso::kCmdVersion:
            return answer(m_version);
        case basso::kCmdReadByte:
            // For reads the whole value is the address; for writes only the low part is, and the
            // high part carries the byte.
            if (frame.value >= basso::kImageSize) return {};
            return answer(m_image[frame.value]);
        case basso::kCmdWriteByte:
            if (frame.low() >= basso::kImageSize) return {};
            m_image.Set(frame.low(), frame.high());
            // The reply echoes the whole request value, address and byte together.
            return answer(frame.value);
        default:
            return {};
    }
}

Reply VirtualAlto::onOtherFrame(const Frame&) { return {}; }

}  // namespace sim
