#include "ui/front_end.h"

#include "platform/pump_hook.h"
#include "ui/headless_front_end.h"

namespace ui {
namespace {
FrontEnd*& installed() {
    static FrontEnd* frontEnd = nullptr;
    return frontEnd;
}

FrontEnd& builtIn() {
    static HeadlessFrontEnd headless;
    return headless;
}
}  // namespace

void FrontEnd::install(FrontEnd* frontEnd) {
    installed() = frontEnd;
    platform::setPumpHook([] { FrontEnd::current().pumpEvents(); });
}

FrontEnd& FrontEnd::current() {
    FrontEnd* f = installed();
    return f ? *f : builtIn();
}

}  // namespace ui
