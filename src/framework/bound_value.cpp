#include "framework/bound_value.h"

#include <algorithm>

#include "framework/dialog_product.h"

CBoundValue::~CBoundValue() = default;

std::vector<std::uint8_t> CBoundValue::CurrentBytes() {
    const std::uint8_t* data = GetData();
    const int length = GetDataLength();
    if (!data || length <= 0) return {};
    return std::vector<std::uint8_t>(data, data + length);
}

void CBoundValue::TakeSnapshot() { m_snapshot = CurrentBytes(); }

bool CBoundValue::IsModified() {
    if (!m_snapshot) return false;
    // GetData first: the length may depend on what it builds.
    const std::uint8_t* data = GetData();
    const auto length = static_cast<std::size_t>(std::max(GetDataLength(), 0));
    const auto& snap = *m_snapshot;
    // Over the snapshot's length; bytes the control no longer has count as changed.
    if (length < snap.size()) return true;
    return !std::equal(snap.begin(), snap.end(), data);
}

void CBoundValue::SaveBackup() {
    m_backup = CurrentBytes();
    TakeSnapshot();
}

void CBoundValue::RestoreBackup() {
    if (!m_backup) return;
    // A copy: SetData may rebuild the control's own buffers.
    const std::vector<std::uint8_t> backup = *m_backup;
    SetData(static_cast<int>(backup.size()), backup.data(), GetFormat());
}

void CBoundValue::OnRegister() { SaveBackup(); }

std::intptr_t CBoundValue::OnPageMessage(int msg, CDialogProduct& page) {
    if (msg != kRegisterMessage) return 0;
    OnRegister();
    page.RegisterControl(this, GetControlId());
    return 1;
}
