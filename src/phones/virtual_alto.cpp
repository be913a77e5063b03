#include "phones/virtual_alto.h"

namespace sim {

VirtualAlto::VirtualAlto() : VirtualAlto(FactoryImage(), kSoftwareVersion) {}

VirtualAlto::VirtualAlto(const PhoneImage& factory, std::uint16_t version) : m_image(factory), m_version(version) {}

PhoneImage::Values VirtualAlto::CommonFactoryValues() {
    PhoneImage::Values v;
    v.texts = {
        {1031, "10002345"},    // alarm code
        {1023, "0800223344"},  // primary
        {1024, "0800223355"},  // secondary
        {1041, "0201234599"},  // test
        {1029, "0201234567"},  // supervision
        {1043, "5829"},        // PIN code
        {1047, "07"},          // a test call every week
        {1048, "02"},          // answer after two rings
        {1045, "0"},           // unit
    };
    v.callTypes = {0, 0, 1, 1};
    v.detectDialtone = true;
    v.receipt = false;
    return v;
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
    m_log.add(frame);
    if (!frame.checksumOk) return {};
    if (frame.isLong) return onOtherFrame(frame);

    std::lock_guard lock(m_mutex);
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
            if (frame.value >= basso::kImageSize) return {};
            return answer(m_image[frame.value]);
        case basso::kCmdWriteByte:
            if (frame.low() >= basso::kImageSize) return {};
            m_image.Set(frame.low(), frame.high());
            return answer(frame.value);
        default:
            return {};
    }
}

Reply VirtualAlto::onOtherFrame(const Frame&) { return {}; }

}  // namespace sim
