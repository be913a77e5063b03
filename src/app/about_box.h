#pragma once
#include "ui/dialog.h"

namespace app {

// The About box (dialog 100): icon, version text, logo and OK.
class AboutBox : public ui::Dialog {
public:
    static constexpr int kTemplateId = 100;
    static constexpr int kLogoBitmap = 158;
    static constexpr int IDC_ICON = 1000;
    static constexpr int IDC_VERSION = 1002;
    static constexpr int IDC_LOGO = 1003;

    AboutBox();
};

}  // namespace app
