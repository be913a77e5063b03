#pragma once
// The headless front end a fuzz target's pages talk to: installed once, kept
// for the process (libFuzzer never returns from its loop to destroy it).
#include "ui/headless_front_end.h"

namespace fuzzing {

inline ui::HeadlessFrontEnd& InstalledFrontEnd() {
    static ui::HeadlessFrontEnd* front = [] {
        auto* f = new ui::HeadlessFrontEnd;
        ui::FrontEnd::install(f);
        return f;
    }();
    return *front;
}

}  // namespace fuzzing
