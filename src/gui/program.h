#pragma once

namespace gui {

// The desktop program: `vokarapro` opens the window; `vokarapro --screenshot
// DIR` writes pictures of every tab and dialog to DIR with Qt's offscreen
// platform and exits.
class Program {
public:
    static int run(int argc, char** argv);
};

}  // namespace gui
