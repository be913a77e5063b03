// Wake-ups and CPU of a 2 s silent wait in the window (Qt's offscreen
// platform, the program's own front end): the wait sleeps in a nested event
// loop that the port and a deadline timer end, so it should cost no more
// than the CLI's (bench_link_limit_bench (b)).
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
    const benchfig::ThreadFigures before = benchfig::ThreadFigures::now();
    try {
        link.sendCommand(0x26, std::uint16_t{0}, 2000);
    } catch (const JException&) {
    }
    benchfig::ThreadFigures::since(before).print("window");
    ui::FrontEnd::install(nullptr);
    return 0;
}
