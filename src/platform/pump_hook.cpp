#include "platform/pump_hook.h"

#include <utility>

namespace platform {
namespace {
std::function<void()>& hookSlot() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void setPumpHook(std::function<void()> hook) { hookSlot() = std::move(hook); }

void pumpEvents() {
    if (auto& hook = hookSlot()) hook();
}

}  // namespace platform
