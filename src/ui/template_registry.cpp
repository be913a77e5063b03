/*
 * Holds one heap-allocated DialogTemplate per id in a function-local static map. Registering an id
 * again assigns into the existing object, so earlier pointers from Find and All see the new
 * template.
 */
#include "ui/template_registry.h"

#include <map>
#include <memory>

namespace ui {
namespace {
// Templates are never removed, so the pointers handed out stay valid.
std::map<int, std::unique_ptr<DialogTemplate>>& table() {
    static std::map<int, std::unique_ptr<DialogTemplate>> t;
    return t;
}
}  // namespace

bool TemplateRegistry::Register(DialogTemplate tpl) {
    auto& slot = table()[tpl.id];
    if (slot)
        *slot = std::move(tpl);
    else
        slot = std::make_unique<DialogTemplate>(std::move(tpl));
    return true;
}

const DialogTemplate* TemplateRegistry::Find(int id) {
    auto it = table().find(id);
    return it == table().end() ? nullptr : it->second.get();
}

std::vector<const DialogTemplate*> TemplateRegistry::All() {
    std::vector<const DialogTemplate*> out;
    // std::map iterates its keys in ascending order, which gives All its id order.
    for (auto& [id, tpl] : table()) out.push_back(tpl.get());
    return out;
}

}  // namespace ui
