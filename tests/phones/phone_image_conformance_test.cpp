// The Alto and Basso pages pass the page conformance set against their
// twins; what the telephone holds is its memory, read as the pages show it.
#include <string>

#include "framework/setting_bytes.h"
#include "phones/alto_dlg.h"
#include "phones/basso_dlg.h"
#include "phones/phone_image_settings.h"
#include "phones/virtual_basso.h"
#include "support/page_fixture.h"

namespace {

template <class Page, class Twin>
class PhoneImageConformance : public testsupport::PageFixture<Page, Twin> {
protected:
    // The memory's values in the bytes of the page's controls, by control id.
    testsupport::Values DeviceValues() override {
        const PhoneImage::Values shown = this->product->image().Decode();
        testsupport::Values values;
        for (const SettingRow& row : Page::kModel.settings()) {
            std::string value;
            switch (row.kind) {
                case SettingRow::Kind::Edit: value = shown.texts.at(row.id); break;
                case SettingRow::Kind::Choice:
                    for (std::size_t i = 0; i < shown.callTypes.size(); ++i)
                        if (row.id == CPhoneImageDlg::IDC_CALL_TYPE[i] && shown.callTypes[i] != PhoneImage::kNoCallType)
                            value = basso::kCallTypeNames[shown.callTypes[i]];
                    break;
                default:
                    value = (row.id == CPhoneImageDlg::IDC_RECEIPT ? shown.receipt : shown.detectDialtone) ? "1" : "0";
                    break;
            }
            values[static_cast<std::uint16_t>(row.id)] = setting_bytes::Encode(row, value);
        }
        return values;
    }
    // An erased memory.
    void ClearDevice() override { this->product->setImage(PhoneImage()); }
};

class AltoConformance : public PhoneImageConformance<CAltoDlg, sim::VirtualAlto> {};
VOKARA_PAGE_CONFORMANCE(AltoConformance)

class BassoConformance : public PhoneImageConformance<CBassoDlg, sim::VirtualBasso> {};
VOKARA_PAGE_CONFORMANCE(BassoConformance)

}  // namespace
