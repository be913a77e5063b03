#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/ui_types.h"

class CDialogProduct;

// The interface every device-bound control implements beside its ui control:
// the bytes of one device setting, the layout version they are written in and
// the parameter id they travel under. The page moves these bytes to and from
// the device and the settings files without looking inside them.
//
// Each control keeps two private copies: the backup (the defaults that
// "Set Default" returns to) and the snapshot (the value last read, written or
// saved, so IsModified can tell what the user changed).
class CBoundValue {
public:
    // The page's registration message: the control takes its backup and
    // snapshot and enters the page's control registry.
    static constexpr int kRegisterMessage = ui::WM_USER + 1;
    static constexpr std::uint16_t kUseControlId = 0xFFFF;

    CBoundValue() = default;
    CBoundValue(const CBoundValue&) = delete;
    CBoundValue& operator=(const CBoundValue&) = delete;

    // Virtual operations in their historical order.
    virtual void TakeSnapshot();
    // False while there is no snapshot; else whether the current bytes differ
    // from the snapshot over the snapshot's length.
    virtual bool IsModified();
    // Version of the byte layout, stored beside the value in settings files.
    virtual unsigned GetFormat() { return 0; }
    virtual int GetDataLength() = 0;
    // The bytes of what the control shows now; valid until the next call.
    virtual const std::uint8_t* GetData() = 0;
    // Shows the bytes; `format` is the layout they were written in.
    virtual void SetData(int length, const std::uint8_t* data, unsigned format) = 0;
    virtual int GetControlId() = 0;
    virtual ~CBoundValue();
    virtual void SaveBackup();
    virtual void RestoreBackup();
    virtual void OnRegister();
    // Brings the shown text into the class's canonical form.
    virtual void Normalize() {}
    virtual std::uint16_t GetParamId() { return m_nParamId; }
    virtual void SetParamId(std::uint16_t id) { m_nParamId = id; }

    // What the value reads as for a person (the CLI's `show`): the field's
    // text, the selected entry, the check state.
    virtual std::string GetValueText() = 0;

    // The page's message to its direct children. The registration message is
    // answered with 1 after OnRegister and RegisterControl on `page`; every
    // other message with 0.
    std::intptr_t OnPageMessage(int msg, CDialogProduct& page);

    bool HasBackup() const { return m_backup.has_value(); }
    bool HasSnapshot() const { return m_snapshot.has_value(); }
    const std::vector<std::uint8_t>* GetBackup() const { return m_backup ? &*m_backup : nullptr; }
    const std::vector<std::uint8_t>* GetSnapshot() const { return m_snapshot ? &*m_snapshot : nullptr; }

    // Takes part in the page's write-all; a control with the flag clear is
    // read but never written.
    bool m_bSend = true;
    // 0xFFFF: the setting travels under the control id (its low 16 bits).
    std::uint16_t m_nParamId = kUseControlId;

private:
    std::vector<std::uint8_t> CurrentBytes();

    std::optional<std::vector<std::uint8_t>> m_backup;
    std::optional<std::vector<std::uint8_t>> m_snapshot;
};
