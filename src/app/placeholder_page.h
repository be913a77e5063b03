#pragma once
#include <string>

#include "framework/dialog_product.h"

namespace app {

// Stands in for a product page that is not built yet, so its tab exists with
// the product's name. It has an empty template of the page's dialog id (used
// only when nobody registered the real one); towards the main window it is a
// page like any other (Enter and Escape do nothing, Ctrl+Tab goes up).
class PlaceholderPage : public CDialogProduct {
public:
    PlaceholderPage(int templateId, std::string productName, std::string fileExtension = "Kfx");

    std::string GetProductName() const override { return m_productName; }
    std::string GetFileExtension() const override { return m_fileExtension; }

private:
    std::string m_productName;
    std::string m_fileExtension;
};

}  // namespace app
