#include "framework/dialog_product.h"

#include <utility>

CDialogProduct::CDialogProduct(int templateId) : ui::Dialog(templateId) {}

CDialogProduct::CDialogProduct(ui::DialogTemplate tpl) : ui::Dialog(std::move(tpl)) {}
