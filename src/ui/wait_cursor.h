#pragma once

namespace ui {

class FrontEnd;

// Shows the wait cursor for its lifetime (nests).
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    FrontEnd* m_frontEnd;  // the one that began it ends it
};

}  // namespace ui
