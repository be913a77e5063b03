/*
 * Implements the page base: the registry of bound controls, settings files and the main window's
 * title. After initialization every direct child control that is a CBoundValue is asked to
 * register, which fills an id-to-control registry; backup, snapshot, restore and saving all walk
 * that registry in its own order. A settings file is a 32-bit version word followed by records:
 * saving builds control records from the registry, then the page-data record, and writes the
 * result in a single atomic write. Loading checks the version word and then passes each record to
 * the virtual LoadRecord, keeping the outcome in m_loadStatus. Titles go through one process-wide
 * handler that live FileTitleHold objects can suspend.
 */
#include "framework/dialog_product.h"

#include <cstdio>
#include <exception>
#include <new>
#include <system_error>
#include <utility>

#include "framework/bound_value.h"
#include "framework/damaged_file.h"
#include "framework/setting_controls.h"
#include "framework/dialog_pvk_child.h"
#include "framework/file_bytes.h"
#include "framework/record_reader.h"
#include "framework/record_writer.h"
#include "link/j_exception.h"
#include "platform/atomic_file.h"
#include "ui/label_rule.h"
#include "ui/requests.h"

namespace {

// A function-local static, so the handler exists on first use whatever the order of static
// initialization; all pages share it.
std::function<void(const std::string&)>& titleHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

// The number of live FileTitleHold objects; holds can nest, and the title changes again only once
// the count is back to 0.
int& titleHolds() {
    static int holds = 0;
    return holds;
}

}  // namespace

CDialogProduct::CDialogProduct(int templateId) : ui::Dialog(templateId) {}

CDialogProduct::CDialogProduct(ui::DialogTemplate tpl) : ui::Dialog(std::move(tpl)) {}

CDialogProduct::~CDialogProduct() = default;

// --- Window ------------------------------------------------------------------

bool CDialogProduct::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    // The registration message goes to the direct children only; controls of
    // a child page register with that page.
    const std::vector<ui::Control*> controls = GetControls();
    // The dynamic_cast skips controls that are not bound values; each bound control answers the
    // message by calling RegisterControl with its id.
    for (ui::Control* control : controls)
        if (auto* bound = dynamic_cast<CBoundValue*>(control)) bound->OnPageMessage(CBoundValue::kRegisterMessage, *this);
    return true;
}

bool CDialogProduct::OnKeyDown(ui::Control* /*focused*/, ui::Key key, unsigned mods) {
    // Only Ctrl+Tab with a parent is forwarded, and the parent's answer is returned; any other key
    // is reported as not handled.
    if (key == ui::Key::Tab && (mods & ui::Mod::Ctrl) && GetParent()) return GetParent()->PreTranslateKey(key, mods);
    return false;
}

// --- Registry ------------------------------------------------------------------

void CDialogProduct::RegisterControl(CBoundValue* value, int id) { m_registry.Set(static_cast<std::uint32_t>(id), value); }

// Ids are stored as uint32; RegisterControl uses the same cast, so lookups match. Returns null for
// an id that never registered.
CBoundValue* CDialogProduct::GetRegisteredControl(int id) const {
    CBoundValue* const* found = m_registry.Find(static_cast<std::uint32_t>(id));
    return found ? *found : nullptr;
}

// Copies the registry in BucketMap's iteration order, so the loops below can use structured
// bindings and run in a fixed order.
std::vector<std::pair<int, CBoundValue*>> CDialogProduct::GetRegisteredControls() const {
    std::vector<std::pair<int, CBoundValue*>> all;
    m_registry.ForEach([&](std::uint32_t id, CBoundValue* value) { all.emplace_back(static_cast<int>(id), value); });
    return all;
}

// Each of these three applies one CBoundValue operation to every registered control, in registry
// order.
void CDialogProduct::BackupAllControls() {
    for (auto& [id, value] : GetRegisteredControls()) value->SaveBackup();
}

void CDialogProduct::SnapshotAllControls() {
    for (auto& [id, value] : GetRegisteredControls()) value->TakeSnapshot();
}

void CDialogProduct::RestoreAllControls() {
    for (auto& [id, value] : GetRegisteredControls()) value->RestoreBackup();
}

// --- Records -------------------------------------------------------------------

void CDialogProduct::LoadExtraData(const std::uint8_t* /*data*/, std::uint32_t /*length*/) {}

// The base fallback: an unknown named object is reported in a message box and skipped, and loading
// goes on with the next record.
void CDialogProduct::LoadConfigObject(const std::string& typeName, std::uint32_t /*length*/,
                                      const std::uint8_t* /*data*/) {
    ui::AfxMessageBox("Don't know how to load ConfigFileObject type " + typeName + ".");
}

void CDialogProduct::LoadRecord(std::uint32_t type, const std::uint8_t* data, std::uint32_t length) {
    using namespace framework;
    switch (type) {
        case kControlRecord: {
            // The payload is the id at offset 0, the format at offset 4 and the value from offset
            // 8. A short payload throws, LoadFromBytes marks the load Damaged, and records applied
            // before it stay in the page.
            if (length < kControlHeaderSize) throw DamagedFile("a control record is shorter than its header");
            const std::uint32_t id = ReadU32(data);
            const std::uint32_t format = ReadU32(data + 4);
            CBoundValue* control = GetRegisteredControl(static_cast<int>(id));
            // An id the page does not have, or a newer layout than the control's: skipped.
            if (!control || control->GetFormat() < format) return;
            const std::uint32_t valueLength = length - kControlHeaderSize;
            // The value is everything after the header; its length is clamped to INT_MAX to fit
            // SetData's int parameter.
            control->SetData(static_cast<int>(std::min<std::uint32_t>(valueLength, 0x7FFFFFFF)), data + 8, format);
            return;
        }
        case kPageDataRecord:
            LoadExtraData(data, length);
            return;
        case kNamedObjectRecord: {
            // The name is read up to the first NUL or the end of the fixed field, so a name that
            // fills the field without a terminator stays inside it. The object's data starts right
            // after the field.
            if (length < kNameFieldSize) throw DamagedFile("a named object is shorter than its name field");
            const auto* name = reinterpret_cast<const char*>(data);
            std::size_t n = 0;
            while (n < kNameFieldSize && name[n] != '\0') ++n;
            LoadConfigObject(std::string(name, n), length - static_cast<std::uint32_t>(kNameFieldSize),
                             data + kNameFieldSize);
            return;
        }
        // Unknown record types are ignored, so the rest of the file still loads.
        default:
            return;
    }
}

// --- Files -----------------------------------------------------------------------

std::string CDialogProduct::GetFileFilter() const {
    const std::string ext = GetFileExtension();
    // For product "P" with extension "Kfx" this gives "P files (*.Kfx)|*.Kfx|All Files
    // (*.*)|*.*||".
    return GetProductName() + " files (*." + ext + ")|*." + ext + "|All Files (*.*)|*.*||";
}

std::string CDialogProduct::AskOpenFileName() {
    // The page owns the dialog, and the extension is given as the default.
    return ui::GetOpenFileName(GetFileFilter(), GetFileExtension(), {}, ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT,
                               this);
}

std::string CDialogProduct::AskSaveFileName() {
    return ui::GetSaveFileName(GetFileFilter(), GetFileExtension(), {}, ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT,
                               this);
}

std::vector<std::uint8_t> CDialogProduct::BuildSettingsFile(const std::uint8_t* extra, std::uint32_t extraLength) {
    framework::RecordWriter writer;
    // Version word 1, then one control record per registered control, then the page-data record.
    writer.U32(1);
    for (auto& [id, value] : GetRegisteredControls()) {
        const std::uint8_t* data = value->GetData();
        const int length = value->GetDataLength();
        writer.ControlRecord(static_cast<std::uint32_t>(id), value->GetFormat(), data,
                             static_cast<std::size_t>(std::max(length, 0)));
    }
    // With a null extra the page-data record is still written, only empty, so the file always ends
    // with one.
    writer.Record(framework::kPageDataRecord, extra, extra ? extraLength : 0);
    return writer.Take();
}

std::string CDialogProduct::SaveToFile(std::string name, const std::uint8_t* extra, std::uint32_t extraLength) {
    if (name.empty()) name = AskSaveFileName();
    // Cancelling the dialog leaves the name empty, so nothing is written.
    if (name.empty()) return {};
    return WriteSettingsBytes(name, BuildSettingsFile(extra, extraLength)) ? name : std::string();
}

bool CDialogProduct::WriteSettingsBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // Only std::system_error is caught here; any other exception reaches the caller.
    try {
        // The old file stays whole until the new one is complete.
        platform::writeFileAtomically(name, bytes.data(), bytes.size());
    } catch (const std::system_error& e) {
        ui::AfxMessageBox(framework::FileBytes::Describe("Could not save the file", name, e.code().message()),
                          ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    return true;
}

std::string CDialogProduct::LoadFromFile(std::string name) {
    if (name.empty()) name = AskOpenFileName();
    if (name.empty()) {
        // Recorded so GetLoadStatus can tell a cancel from a failure; nothing in the page changes.
        m_loadStatus = LoadStatus::Cancelled;
        return {};
    }
    std::vector<std::uint8_t> bytes;
    try {
        // The whole file is read into memory before any record is parsed.
        bytes = framework::FileBytes::Read(name);
    } catch (const std::system_error& e) {
        m_loadStatus = LoadStatus::Failed;
        ui::AfxMessageBox(framework::FileBytes::Describe("Could not open the file", name, e.code().message()),
                          ui::MB_OK | ui::MB_ICONERROR);
        return {};
    }
    // A Damaged load still returns the name, because the records before the damage were applied;
    // only Refused gives an empty result.
    return LoadFromBytes(bytes) == LoadStatus::Refused ? std::string() : name;
}

CDialogProduct::LoadStatus CDialogProduct::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    // Any version of 2 or more is refused before a record is applied, so the page stays as it was.
    // For example, 3 gives the upgrade text, while 0x10000 is beyond kHighestConceivableVersion
    // and gives the damaged text. Versions 0 and 1 are read.
    if (bytes.size() >= 4 && framework::ReadU32(bytes.data()) >= 2) {
        m_loadStatus = LoadStatus::Refused;
        ui::AfxMessageBox(IsNewerVersion(framework::ReadU32(bytes.data())) ? kNewerVersionText : kDamagedText);
        return m_loadStatus;
    }
    // Set before the loop; the handlers below change it to Damaged.
    m_loadStatus = LoadStatus::Loaded;
    try {
        // Fewer than 4 bytes passes the version check above, so it is rejected here as damaged.
        if (bytes.size() < 4) throw framework::DamagedFile("the file is shorter than its version word");
        framework::RecordReader reader(bytes.subspan(4), 1);
        while (auto record = reader.Next())
            LoadRecord(record->type, record->payload.data(), static_cast<std::uint32_t>(record->payload.size()));
    } catch (const framework::DamagedFile&) {
        m_loadStatus = LoadStatus::Damaged;
    } catch (const std::bad_alloc&) {
        m_loadStatus = LoadStatus::Damaged;
    } catch (const JException&) {
        m_loadStatus = LoadStatus::Damaged;
    }
    // A single message after the loop, whichever of the three exceptions ended the load.
    if (m_loadStatus == LoadStatus::Damaged) ui::AfxMessageBox(kDamagedText);
    return m_loadStatus;
}

std::string CDialogProduct::SaveSettings(const std::string& name) {
    const std::string saved = name.empty() ? AskSaveFileName() : name;
    if (saved.empty()) return {};
    const std::vector<std::uint8_t> block = GetPageData();
    // The page's own block from GetPageData becomes the page-data record.
    std::vector<std::uint8_t> bytes = BuildSettingsFile(block.data(), static_cast<std::uint32_t>(block.size()));
    // The named objects go out in the same write as the controls: saving first
    // and appending them afterwards would, when the append fails, leave the
    // old file replaced by one that lacks them.
    for (CDialogPVK_Child* child : GetChildPages()) {
        const std::vector<std::uint8_t> record = child->BuildRecord();
        // Each child's BuildRecord bytes are appended after the page-data record, in GetChildPages
        // order.
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    // The title changes only after the write succeeded.
    if (!WriteSettingsBytes(saved, bytes)) return {};
    SetFileTitle(saved);
    return saved;
}

std::string CDialogProduct::OpenSettings(const std::string& name) {
    const std::string loaded = LoadFromFile(name);
    // The title is also set after a Damaged load, since LoadFromFile still returns the name then.
    if (!loaded.empty()) SetFileTitle(loaded);
    return loaded;
}

// Only a pointer is kept, so the settings table must outlive the page.
void CDialogProduct::UseSettings(SettingControls& settings) {
    settings.Bind(*this);
    m_pSettings = &settings;
}

std::string CDialogProduct::GetControlLabel(int id) const {
    // A label from the settings table takes precedence over the template's text.
    if (m_pSettings)
        if (auto label = m_pSettings->Label(id)) return *label;
    const ui::DialogTemplate* tpl = nullptr;
    try {
        tpl = &GetTemplate();
    } catch (const std::logic_error&) {
        // A std::logic_error from GetTemplate gives no label instead of propagating.
        return {};
    }
    // Drops each '&' that marks a mnemonic, reduces "&&" to "&", and strips trailing colons and
    // spaces: "&Gain: " becomes "Gain", and "A&&B" becomes "A&B".
    auto clean = [](std::string text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
            out.push_back(text[i]);
        }
        while (!out.empty() && (out.back() == ':' || out.back() == ' ')) out.pop_back();
        return out;
    };
    const auto& controls = tpl->controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].id != id) continue;
        const ui::Kind kind = controls[i].kind;
        // Buttons carry their own caption, so it is their label.
        if (kind == ui::Kind::CheckBox || kind == ui::Kind::RadioButton || kind == ui::Kind::PushButton)
            return clean(controls[i].text);
        // Other controls take the text of the template item that LabelRule pairs with index i.
        if (auto label = ui::LabelRule::LabelOf(ui::LabelRule::Items(controls), i)) return clean(controls[*label].text);
        return {};
    }
    return {};
}

void CDialogProduct::SetFileTitle(const std::string& path) {
    // While any FileTitleHold lives, the call is dropped, not deferred.
    if (titleHolds() > 0) return;
    if (titleHandler())
        titleHandler()(path);
    else
        ui::SetMainWindowTitle(path);
}

// Copying is deleted, so each hold adds exactly one count and its destructor takes exactly one
// away.
CDialogProduct::FileTitleHold::FileTitleHold() { ++titleHolds(); }

CDialogProduct::FileTitleHold::~FileTitleHold() { --titleHolds(); }

void CDialogProduct::SetFileTitleHandler(std::function<void(const std::string&)> handler) {
    // Replaces the handler for every page; an empty function brings back the direct
    // ui::SetMainWindowTitle path.
    titleHandler() = std::move(handler);
}
