/*
 * Decides whether a settings file fits a product page and words the warning when it does not. The
 * extension is checked first against the product catalog. Then the file's records are gathered
 * into control ids, object names and a page-data flag, and compared with the page's registered
 * controls, child pages and page data. A file that cannot be read or parsed as records gives no
 * warning here.
 */
#include "cli/settings_file_check.h"

#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "framework/damaged_file.h"
#include "framework/dialog_product.h"
#include "framework/dialog_pvk_child.h"
#include "framework/file_bytes.h"
#include "framework/record_reader.h"
#include "ui/text.h"

namespace cli {
namespace {

// What a settings file holds, as far as a page can take it.
struct FileContents {
    std::set<int> controls;
    std::set<std::string> objects;
    bool pageData = false;
};

std::optional<FileContents> contentsOf(const std::string& path) {
    using namespace framework;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = FileBytes::Read(path);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    // The first 32-bit word is the file version; only 0 and 1 are parsed, and anything else counts
    // as unreadable.
    if (bytes.size() < 4 || ReadU32(bytes.data()) >= 2) return std::nullopt;
    FileContents contents;
    try {
        // Records start after the 4-byte version word and are read with slack 1, as show reads
        // settings files.
        RecordReader reader(std::span<const std::uint8_t>(bytes).subspan(4), 1);
        while (auto record = reader.Next()) {
            const auto& payload = record->payload;
            if (record->type == kControlRecord && payload.size() >= kControlHeaderSize)
                contents.controls.insert(static_cast<int>(ReadU32(payload.data())));
            else if (record->type == kPageDataRecord)
                contents.pageData = true;
            else if (record->type == kNamedObjectRecord && payload.size() >= kNameFieldSize) {
                const auto* name = reinterpret_cast<const char*>(payload.data());
                std::size_t n = 0;
                while (n < kNameFieldSize && name[n] != '\0') ++n;
                contents.objects.insert(std::string(name, n));
            }
        }
    } catch (const DamagedFile&) {
        return std::nullopt;
    }
    return contents;
}

}  // namespace

std::optional<std::string> SettingsFileCheck::problem(CDialogProduct& page, const ProductEntry& product,
                                                      const std::string& path, bool missingMatters) {
    const std::string pageName(product.pageName);
    const std::string question = "\n\nDo you still want to write it to the " + pageName + "?";
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    // Only a differing extension owned by exactly one other catalog entry warns here; an unknown
    // or ambiguous extension falls through to the content check.
    if (!extension.empty() && !ui::EqualsNoCase(extension, page.GetFileExtension())) {
        const ProductEntry* owner = ProductCatalog::findByExtension(extension);
        if (owner && owner != &product)
            return "The file " + path + " is a settings file of the " + std::string(owner->pageName) + " (." +
                   extension + "), not of the " + pageName + "." + question;
    }

    const std::optional<FileContents> contents = contentsOf(path);
    if (!contents) return std::nullopt;
    std::vector<std::string> missing;
    bool matched = false;
    // A control counts as present by its id alone; its format and value are not looked at.
    for (const auto& [id, control] : page.GetRegisteredControls()) {
        if (contents->controls.count(id)) {
            matched = true;
            continue;
        }
        const std::string label = page.GetControlLabel(id);
        missing.push_back(label.empty() ? "control " + std::to_string(id) : label + " (" + std::to_string(id) + ")");
    }
    for (CDialogPVK_Child* child : page.GetChildPages()) {
        if (contents->objects.count(child->GetTypeName()))
            matched = true;
        else
            missing.push_back("the " + child->GetTypeName() + " object");
    }
    if (!page.GetPageData().empty()) {
        if (contents->pageData)
            matched = true;
        else
            missing.push_back("the page's own data");
    }
    // matched stays false only when nothing of the page appears in the file. For example, a page
    // with 10 controls and a file holding none of their ids gets this warning even when
    // missingMatters is false.
    if (!matched && !missing.empty())
        return "The file " + path + " is not a settings file of the " + pageName +
               ": it holds none of the page's settings, so all of them would be written with their factory "
               "values." + question;
    // A partly matching file warns only when missingMatters is true, and each missing setting gets
    // its own indented line after the count.
    if (missing.empty() || !missingMatters) return std::nullopt;
    std::string list;
    for (const std::string& name : missing) list += "\n  " + name;
    return "The file " + path + " lacks " + std::to_string(missing.size()) + " of the " + pageName +
           "'s settings, which would be written with their factory values:" + list + question;
}

}  // namespace cli
