/*
 * Holds the constant table of products and the lookups built on it. Each row of kProducts names a
 * product and carries function pointers that build its page and its twin; nothing is constructed
 * until a caller invokes one. A second table, kDevices, lists twins that have no page. makeTwin
 * and twinNames search the product rows, then kDevices, then the engine's own products through
 * sim::makeProduct and sim::productNames. All members are static and only read the arrays.
 */
#include "products/product_table.h"

#include <string>


#include "announcers/cantor_bus_dlg.h"
#include "announcers/cantorpl_dlg.h"
#include "announcers/virtual_cantor.h"
#include "displays/pavo1_dlg.h"
#include "displays/pavo2_dlg.h"
#include "displays/virtual_pavo1.h"
#include "displays/virtual_pavo2.h"
#include "firmware/firmware_dlg.h"
#include "firmware/new_product.h"
#include "firmware/virtual_new_product.h"
#include "link/virtual_modem_unit.h"
#include "phones/alto_dlg.h"
#include "phones/basso_dlg.h"
#include "phones/corno_dlg.h"
#include "phones/duo_dlg.h"
#include "phones/ensa_dlg.h"
#include "phones/virtual_basso.h"
#include "phones/virtual_corno.h"
#include "phones/virtual_duo.h"
#include "phones/virtual_ensa.h"
#include "sim/product_registry.h"
#include "ui/text.h"

namespace products {
namespace {

// One instantiation per page class yields a plain function pointer with no captures, which fits
// the row's makePage field; the page is default-constructed.
template <class Page>
std::unique_ptr<CDialogP_VK> page() {
    return std::make_unique<Page>();
}

// The twin counterpart of page: a captureless factory for the row's makeTwin field.
template <class Twin>
std::unique_ptr<sim::Product> twin() {
    return std::make_unique<Twin>();
}

// One row per product, in tab order; the rows with tab = false follow.
const ProductEntry kProducts[] = {
    {.id = "alto", .pageName = "Vokara Alto", .extension = "val", .dialogId = CAltoDlg::IDD,
     .picture = CAltoDlg::kModel.productPicture, .pictureCaption = "Vokara Alto",
     .headerPicture = CAltoDlg::kModel.headerPicture,
     .makePage = &page<CAltoDlg>, .makeTwin = &twin<sim::VirtualAlto>,
     .twinDescription = "Vokara Alto telephone: its 130-byte settings memory (commands 1, 0, 23, 2, 6), SW 1.7, at 9600 baud"},
    {.id = "basso", .pageName = "Vokara Basso", .extension = "vbs", .dialogId = CBassoDlg::IDD,
     .picture = CBassoDlg::kModel.productPicture, .pictureCaption = "Vokara Basso",
     .headerPicture = CBassoDlg::kModel.headerPicture,
     .makePage = &page<CBassoDlg>, .makeTwin = &twin<sim::VirtualBasso>,
     .twinDescription = "Vokara Basso telephone: the Alto's memory and commands, SW 2.13, and the service alarm test "
                        "(options --alarm-answer CODE|none, --alarm-result CODE|none, --alarm-delay MS)"},
    {.id = "corno", .pageName = "Vokara Corno", .extension = "vco", .dialogId = CCornoDlg::IDD,
     .headerPicture = CCornoDlg::IDB_HEADER,
     .makePage = &page<CCornoDlg>, .makeTwin = &twin<sim::VirtualCorno>,
     .twinDescription = "Vokara Corno telephone: type 12, HW rev 3, SW rev 2.07, its parameters and SMS messages at 9600 baud"},
    {.id = "duo", .pageName = "Vokara Duo", .extension = "vdu", .dialogId = VokaraDuoDlg::IDD,
     .picture = VokaraDuoDlg::IDB_PICTURE, .pictureCaption = "Vokara Duo", .headerPicture = VokaraDuoDlg::IDB_HEADER,
     .makePage = &page<VokaraDuoDlg>, .makeTwin = &twin<sim::VirtualDuo>,
     .twinDescription = "Vokara Duo telephone: SW 3.05, HW 2, its settings by parameter number at 115200 baud"},
    {.id = "ensa", .pageName = "Vokara Ensa", .extension = "ven", .dialogId = VokaraEnsaDlg::IDD,
     .picture = VokaraEnsaDlg::IDB_PRODUCT, .pictureCaption = "Vokara Ensa", .headerPicture = VokaraEnsaDlg::IDB_HEADER,
     .makePage = &page<VokaraEnsaDlg>, .makeTwin = &twin<sim::VirtualEnsa>,
     .twinDescription = "Vokara Ensa telephone: SW version 1.4, HW version 1.1, its thirteen alarm items at 9600 baud"},
    {.id = "pavo1", .pageName = "Pavo1", .extension = "pv1", .dialogId = CPavo1Dlg::IDD,
     .picture = CPavo1Dlg::IDB_PICTURE, .pictureCaption = CPavo1Dlg::kPictureCaption,
     .headerPicture = CPavo1Dlg::IDB_HEADER,
     .makePage = &page<CPavo1Dlg>, .makeTwin = &twin<sim::VirtualPavo1>,
     .twinDescription = "Pavo1 floor display: id 0x0200 (--variant N: 0x02NN), firmware 2.20 (--firmware 1.40 ... 2.20 "
                        "picks the character codes), its display memory at 9600 baud"},
    {.id = "pavo2", .pageName = "Pavo2", .extension = "pv2", .dialogId = CPavo2Dlg::IDD,
     .picture = CPavo2Dlg::IDB_PICTURE, .pictureCaption = CPavo2Dlg::kPictureCaption,
     .makePage = &page<CPavo2Dlg>, .makeTwin = &twin<sim::VirtualPavo2>,
     .twinDescription = "Pavo2 floor display: id 0x0301, firmware 2.20 (--firmware picks the character codes), its "
                        "display memory and a 1 MB sound memory with three factory sounds at 115200 baud"},
    {.id = "cantor", .pageName = "Cantor", .extension = "cantorpl", .dialogId = CCantorpl::IDD,
     .picture = CCantorpl::IDB_PICTURE, .pictureCaption = CCantorpl::kPictureCaption,
     .makePage = &page<CCantorpl>, .makeTwin = &sim::VirtualCantor::makeParallel,
     .twinDescription = "Cantor announcer (parallel inputs): SW 2.05, type Cantor, HW 2.0, 2 x 2048 kByte chips, "
                        "a configuration and three factory sounds at 115200 baud; options --version --type "
                        "--hardware --date --chips --memory --config"},
    {.id = "cantor-bus", .pageName = "Cantor Bus", .extension = "cantorbus", .dialogId = CCantorBus::IDD,
     .picture = CCantorBus::IDB_PICTURE, .pictureCaption = CCantorBus::kPictureCaption,
     .makePage = &page<CCantorBus>, .makeTwin = &sim::VirtualCantor::makeBus,
     .twinDescription = "Cantor Bus announcer (K-Bus): SW 2.03, type K-Bus, HW 2.0, 2 x 2048 kByte chips, floor "
                        "labels, RS messages and three factory sounds at 115200 baud; the options of cantor"},
    {.id = "new-product", .pageName = "New Product", .extension = "npd", .dialogId = CNewProduct::IDD, .tab = false,
     .makePage = &page<CNewProduct>, .makeTwin = &MakeVirtualNewProduct,
     .twinDescription = "New Product: a parameter store holding parameter 1023 (0x91 read, 0x90 write)"},
};

// Twins that stand for no page of their own.
struct Device {
    // The name makeTwin matches and twinNames lists, alongside the product ids.
    std::string_view name;
    std::unique_ptr<sim::Product> (*make)();
};

// The modem unit dials a virtual Duo as the remote telephone.
std::unique_ptr<sim::Product> makeModemUnit() {
    // Every call builds a fresh Duo, shared with the modem unit, so each modem twin has its own
    // remote telephone.
    return std::make_unique<sim::VirtualModemUnit>(std::make_shared<sim::VirtualDuo>());
}

// modem: 115200 baud; options --script success|no-dial-tone|not-answering, --step-delay MS.
const Device kDevices[] = {
    {"modem", &makeModemUnit},
};

}  // namespace

// The span includes the rows with tab = false, so a caller that wants only tabs must test tab
// itself.
std::span<const ProductEntry> ProductTable::all() { return kProducts; }

// The id must match exactly, case included; null when no row has it.
const ProductEntry* ProductTable::find(std::string_view id) {
    for (const auto& entry : kProducts)
        if (entry.id == id) return &entry;
    return nullptr;
}

const ProductEntry* ProductTable::findByExtension(std::string_view extension) {
    const ProductEntry* found = nullptr;
    for (const auto& entry : kProducts) {
        // Rows without a page are skipped, and extensions compare without regard to case: "VCO"
        // finds corno.
        if (!entry.makePage || !ui::EqualsNoCase(entry.extension, extension)) continue;
        // A second match makes the extension ambiguous, so the result is null rather than the
        // first row.
        if (found) return nullptr;
        found = &entry;
    }
    return found;
}

// The firmware page has no row in kProducts, so all() and find() never return it.
std::unique_ptr<CDialogProduct> ProductTable::makeFirmwarePage() { return std::make_unique<CFirmwareDlg>(); }

std::unique_ptr<sim::Product> ProductTable::makeTwin(std::string_view name) {
    // A product row with no twin falls through to kDevices and then to the engine, so the same
    // name can still resolve there.
    if (const ProductEntry* entry = find(name); entry && entry->makeTwin) return entry->makeTwin();
    for (const Device& device : kDevices)
        if (device.name == name) return device.make();
    // The engine's lookup decides the result for every name that neither table holds.
    return sim::makeProduct(name);
}

// Names come in the same order makeTwin searches: product ids with a twin, then kDevices, then the
// engine's names.
std::vector<std::string_view> ProductTable::twinNames() {
    std::vector<std::string_view> names;
    for (const auto& entry : kProducts)
        if (entry.makeTwin) names.push_back(entry.id);
    for (const Device& device : kDevices) names.push_back(device.name);
    for (auto name : sim::productNames()) names.push_back(name);
    return names;
}

std::vector<sim::VirtualPortSet::Offer> ProductTable::virtualPortOffers() {
    std::vector<sim::VirtualPortSet::Offer> offers;
    for (const auto& entry : kProducts)
        if (entry.makeTwin && entry.tab)
            offers.push_back({std::string(entry.id), "Virtual " + std::string(entry.pageName), entry.makeTwin});
    return offers;
}

std::vector<ProductTable::Picture> ProductTable::pictures() {
    std::vector<Picture> result;
    for (const auto& entry : kProducts)
        if (entry.picture) result.push_back({entry.picture, entry.pictureCaption});
    return result;
}

}  // namespace products
