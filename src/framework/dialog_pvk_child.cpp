/*
 * A page embedded in a parent page whose registered controls are stored as one named object in the
 * parent's settings file. GetObjectData serializes each control as a control record with the id
 * base added, and exposes the bytes through CConfigFileObject under the name SetChildInfo gave.
 * Loading walks the object's bytes as records and subtracts the id base before the inherited
 * dispatch. SetChildInfo must run before saving or loading; otherwise the base is 0 and OK has no
 * parent to notify.
 */
#include "framework/dialog_pvk_child.h"

#include <span>

#include "framework/bound_value.h"
#include "framework/damaged_file.h"
#include "framework/record_reader.h"
#include "framework/record_writer.h"

CDialogPVK_Child::CDialogPVK_Child(int templateId) : CDialogP_VK(templateId) {}

CDialogPVK_Child::CDialogPVK_Child(ui::DialogTemplate tpl) : CDialogP_VK(std::move(tpl)) {}

CDialogPVK_Child::~CDialogPVK_Child() = default;

void CDialogPVK_Child::SetChildInfo(int idBase, std::string name, ui::Dialog* parent) {
    m_nIdBase = idBase;
    m_strObjectName = std::move(name);
    // The parent is not owned; it must outlive the child for OnOK to post to it.
    m_pParentPage = parent;
}

// The block is rebuilt on every call, so the returned pointer stays valid only until the next call
// or destruction. The result is never null.
const std::uint8_t* CDialogPVK_Child::GetObjectData() {
    // The block grows past its first 1024 bytes rather than overrun them.
    framework::RecordWriter writer;
    for (auto& [id, value] : GetRegisteredControls()) {
        const std::uint8_t* data = value->GetData();
        const int length = value->GetDataLength();
        writer.ControlRecord(static_cast<std::uint32_t>(m_nIdBase + id), value->GetFormat(), data,
                             static_cast<std::size_t>(std::max(length, 0)));
    }
    m_block = writer.Take();
    // Capacity is kept at kBlockSize or more even when the records are fewer.
    if (m_block.capacity() < kBlockSize) m_block.reserve(kBlockSize);
    m_nObjectLength = static_cast<int>(m_block.size());
    return m_block.data() ? m_block.data() : reinterpret_cast<const std::uint8_t*>("");
}

void CDialogPVK_Child::LoadRecord(std::uint32_t type, const std::uint8_t* data, std::uint32_t length) {
    // Only control records carry the id base; every other record goes to the base unchanged.
    if (type != framework::kControlRecord) {
        CDialogP_VK::LoadRecord(type, data, length);
        return;
    }
    if (length < framework::kControlHeaderSize) throw framework::DamagedFile("a control record is shorter than its header");
    std::uint8_t header[4];
    // With id base 100, a stored id 103 becomes 3. The new id is written low byte first.
    const std::uint32_t id = framework::ReadU32(data) - static_cast<std::uint32_t>(m_nIdBase);
    for (int i = 0; i < 4; ++i) header[i] = static_cast<std::uint8_t>(id >> (8 * i));
    // The base's dispatch with the id taken back to the child's own.
    std::vector<std::uint8_t> record(data, data + length);
    std::copy(header, header + 4, record.begin());
    CDialogP_VK::LoadRecord(type, record.data(), length);
}

void CDialogPVK_Child::LoadObjectRecords(const std::uint8_t* data, std::uint32_t length) {
    // A named object holds records only, without a version word.
    framework::RecordReader reader(std::span<const std::uint8_t>(data, length), 0);
    while (auto record = reader.Next())
        LoadRecord(record->type, record->payload.data(), static_cast<std::uint32_t>(record->payload.size()));
}

void CDialogPVK_Child::OnOK() {
    // OK does not close the child; it only posts kDoneMessage to the parent, if one is set.
    if (m_pParentPage) m_pParentPage->PostMessage(kDoneMessage, 0, 0);
}

// Calls ui::Dialog's handler directly, past the empty OnCancel of CDialogProduct.
void CDialogPVK_Child::OnCancel() { ui::Dialog::OnCancel(); }
