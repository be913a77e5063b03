// Wake-ups and CPU of a 2 s silent wait in the window (Qt's offscreen
// platform, the program's own front end): the wait runs the window's events
// until the port or a deadline timer ends it, so it should cost little more
// than the CLI's (bench_link_limit_bench (b)). The median of three runs
// after one that warms up.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "gui/qt_front_end.h"
#include "link/device_link.h"
#include "link/j_exception.h"
#include "link/serial_port.h"
#include "sim/pty_pair.h"
#include "thread_figures.h"

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    gui::QtFrontEnd front;
    ui::FrontEnd::install(&front);
    sim::PtyPair pty;
    CSerialPort port;
    port.OpenPath(pty.slavePath(), 9600);
    DeviceLink link(&port);
    QApplication::processEvents();  // start-up events out of the figures
    std::printf("a 2 s silent wait in the window\n");
    benchfig::ThreadFigures::medianOf(3, [&] {
        try {
            link.sendCommand(0x26, std::uint16_t{0}, 2000);
        } catch (const JException&) {
        }
    }).print("window");
    ui::FrontEnd::install(nullptr);
    return 0;
}
