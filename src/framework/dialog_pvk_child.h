#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/config_file_object.h"
#include "framework/dialog_p_vk.h"

// A page shown inside another page whose controls travel in the parent's
// transfers (over the parent's link) and are stored in the parent's settings
// file as one named object: a block of control records whose ids carry the
// child's id base.
class CDialogPVK_Child : public CDialogP_VK, public CConfigFileObject {
public:
    // Posted to the parent page when the child is done (its OK).
    static constexpr int kDoneMessage = ui::WM_USER + 2;
    static constexpr std::size_t kBlockSize = 1024;

    explicit CDialogPVK_Child(int templateId);
    explicit CDialogPVK_Child(ui::DialogTemplate tpl);
    ~CDialogPVK_Child() override;

    void SetChildInfo(int idBase, std::string name, ui::Dialog* parent);
    int GetIdBase() const { return m_nIdBase; }
    ui::Dialog* GetParentPage() const { return m_pParentPage; }

    // The child block: a control record for each registered control, ids
    // increased by the id base.
    const std::uint8_t* GetObjectData() override;
    std::string GetTypeName() const override { return m_strObjectName; }
    std::string GetExtension() const override { return "cfo"; }

    // Control records carry the id base, which is taken off again.
    void LoadRecord(std::uint32_t type, const std::uint8_t* data, std::uint32_t length) override;
    // Walks a named object's bytes as records and loads each; records that
    // do not add up throw framework::DamagedFile.
    void LoadObjectRecords(const std::uint8_t* data, std::uint32_t length);

protected:
    // OK tells the parent page; Cancel closes the child.
    void OnOK() override;
    void OnCancel() override;

private:
    int m_nIdBase = 0;
    std::string m_strObjectName;
    ui::Dialog* m_pParentPage = nullptr;
    std::vector<std::uint8_t> m_block;
};
