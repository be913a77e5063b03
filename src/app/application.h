#pragma once

namespace app {

class PageSet;

// The application object: its initialisation step is the whole program. It
// runs the main window over the pages and returns when the window closes.
class Application {
public:
    explicit Application(PageSet& pages) : m_pages(pages) {}

    // Shows the main window modally; returns false so that the program ends.
    bool InitInstance();

private:
    PageSet& m_pages;
};

}  // namespace app
