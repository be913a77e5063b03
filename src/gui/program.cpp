/*
 * Parses the command line, sets up Qt and the front end, then either writes screenshots or runs
 * the application. The program's own options are taken out first; everything else goes to
 * QApplication, and anything Qt leaves is reported as unknown with exit status 2. Virtual ports
 * start before the page set and, by declaration order, are destroyed after it. Installed keeps the
 * front end installed for the whole run.
 */
#include "gui/program.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/page_set.h"
#include "platform/version.h"
#include "products/product_table.h"
#include "gui/qt_front_end.h"
#include "gui/resource_images.h"
#include "gui/screenshotter.h"
#include "sim/virtual_port_set.h"

namespace gui {
namespace {
constexpr const char* kUsage =
    "Usage: vokarapro [--no-virtual] [--screenshot DIR] [QT OPTIONS]\n"
    "Configures lift telephones, floor displays and voice announcers on a serial line.\n"
    "\n"
    "  --no-virtual      list only the machine's serial ports, without the virtual\n"
    "                    products (one per product, from COM201 up)\n"
    "  --screenshot DIR  write a picture of every tab and dialog to DIR and exit\n"
    "                    (uses Qt's offscreen platform and a temporary settings store)\n"
    "  --help            show this text\n"
    "  --version         show the version\n"
    "\n"
    "Qt's own options are taken as well, for example -style Fusion, -platform xcb,\n"
    "-reverse or -qwindowgeometry 800x600.\n";

// Installs the front end for its lifetime.
struct Installed {
    // Installing null on destruction keeps the global front end from pointing at a destroyed
    // object.
    explicit Installed(QtFrontEnd& f) { ui::FrontEnd::install(&f); }
    ~Installed() { ui::FrontEnd::install(nullptr); }
};

// Points the settings store at a temporary directory, so screenshots neither
// depend on nor change the user's stored choices.
class TemporaryConfigHome {
public:
    // Whether the variable was set is stored apart from its value, so a set but empty
    // XDG_CONFIG_HOME is restored as set rather than removed.
    TemporaryConfigHome() : m_old(qgetenv("XDG_CONFIG_HOME")), m_hadOld(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
    }
    ~TemporaryConfigHome() {
        if (m_hadOld)
            qputenv("XDG_CONFIG_HOME", m_old);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
    bool m_hadOld;
};
}  // namespace

int Program::run(int argc, char** argv) {
    std::optional<std::string> screenshotDir;
    bool virtualPorts = true;
    // What is not ours goes to QApplication, which takes its own options
    // (-style, -platform, ...) out; anything left then is unknown.
    static std::vector<std::string> qtArgs;
    // Static so the strings outlive this call's locals; qtArgv below points into them, and
    // QApplication keeps those pointers.
    qtArgs.assign(1, argc > 0 ? argv[0] : "vokarapro");
    bool platformGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::puts("VokaraPro Version " VOKARA_VERSION);
            return 0;
        }
        if (arg == "--no-virtual") {
            virtualPorts = false;
        } else if (arg == "--screenshot" && i + 1 < argc) {
            screenshotDir = argv[++i];
        } else if (arg.rfind("--screenshot=", 0) == 0) {
            // 13 is the length of "--screenshot="; the option with nothing after it leaves an
            // empty directory, which is rejected below.
            screenshotDir = arg.substr(13);
        } else {
            qtArgs.push_back(arg);
            // This is only remembered for the display check below; the option itself is still left
            // to Qt.
            platformGiven = platformGiven || arg == "-platform" || arg == "--platform" || arg.rfind("-platform=", 0) == 0;
        }
    }
    if (screenshotDir && screenshotDir->empty()) {
        std::fputs("vokarapro: --screenshot needs a directory\n", stderr);
        return 2;
    }

    // Fails early and points to the command-line program when no platform is chosen and no display
    // variable is set, instead of letting Qt abort; screenshot mode needs no display.
    if (!screenshotDir && !platformGiven && !QApplication::instance() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("vokarapro: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                   "Use the command-line program instead: vokarapro-cli --help\n",
                   stderr);
        return 1;
    }

    std::unique_ptr<QApplication> ownApp;
    if (!QApplication::instance()) {
        // Screenshot mode sets the offscreen platform before QApplication reads it.
        if (screenshotDir) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps argc and argv for its lifetime.
        static std::vector<char*> qtArgv;
        static int qtArgc;
        qtArgv.clear();
        for (std::string& arg : qtArgs) qtArgv.push_back(arg.data());
        qtArgv.push_back(nullptr);
        qtArgc = static_cast<int>(qtArgs.size());
        ownApp = std::make_unique<QApplication>(qtArgc, qtArgv.data());
        // QApplication removes the options it recognised from qtArgc and qtArgv, so anything after
        // argv[0] is unknown.
        if (qtArgc > 1) {
            std::fprintf(stderr, "vokarapro: unknown argument '%s'\n%s", qtArgv[1], kUsage);
            return 2;
        }
    } else if (qtArgs.size() > 1) {
        // With an existing QApplication nothing is removed, so any argument left over is unknown.
        std::fprintf(stderr, "vokarapro: unknown argument '%s'\n%s", qtArgs[1].c_str(), kUsage);
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("VokaraPro"));
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setDesktopFileName(QStringLiteral("vokarapro"));
    QApplication::setWindowIcon(ResourceImages::applicationIcon());

    QtFrontEnd frontEnd;
    Installed installed(frontEnd);
    // Started before the pages, so the Settings page lists them, and stopped
    // after the pages are gone.
    auto startVirtualPorts = [&](sim::VirtualPortSet& ports) {
        if (!virtualPorts) return;
        for (const std::string& failure : ports.startProducts(products::ProductTable::virtualPortOffers())) std::fprintf(stderr, "vokarapro: %s\n", failure.c_str());
    };
    try {
        if (screenshotDir) {
            // Declared first, so the settings redirect outlives the ports and pages, which are
            // destroyed before it.
            TemporaryConfigHome config;
            sim::VirtualPortSet ports;
            startVirtualPorts(ports);
            app::PageSet pages;
            QStringList written = Screenshotter(frontEnd, QString::fromLocal8Bit(screenshotDir->c_str())).run(pages);
            for (const QString& path : written) std::printf("%s\n", QFile::encodeName(path).constData());
            return 0;
        }
        sim::VirtualPortSet ports;
        startVirtualPorts(ports);
        app::PageSet pages;
        app::Application application(pages);
        // Once InitInstance returns, run returns 0, and the application, pages and ports are
        // destroyed in reverse order.
        application.InitInstance();
        return 0;
    } catch (const std::exception& e) {
        // Any standard exception from setup or the run is printed, and the exit status is 1.
        std::fprintf(stderr, "vokarapro: %s\n", e.what());
        return 1;
    }
}

}  // namespace gui
