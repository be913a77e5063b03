#pragma once
#include <string>

#include "ui/dialog.h"

// The base of every page: its identity (product name, settings-file
// extension, template id). The control registry, the settings-file entry
// points and the transfers are added by the page framework.
class CDialogProduct : public ui::Dialog {
public:
    explicit CDialogProduct(int templateId);
    explicit CDialogProduct(ui::DialogTemplate tpl);

    // Tab title and the name in file filters.
    virtual std::string GetProductName() const = 0;
    // Extension of the page's settings files, without the dot.
    virtual std::string GetFileExtension() const { return "Kfx"; }
};
