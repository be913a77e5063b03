#include "firmware/new_product_settings.h"

#include "firmware/new_product.h"

namespace {

// A text that travels as parameter 1023; the page shows it without a label.
constexpr SettingRow kRows[] = {
    {.id = CNewProduct::IDC_VALUE, .kind = SettingRow::Kind::Edit, .encoding = SettingRow::Encoding::Text, .label = ""},
};

}  // namespace

std::span<const SettingRow> NewProductSettings() { return kRows; }
