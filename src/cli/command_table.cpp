#include "cli/command_table.h"

namespace cli {

const std::vector<Command>& commandTable() {
    static const std::vector<Command> commands = {
        {"ports", "", "the serial ports the Settings page lists: friendly name, a tab, device path", portsCommand},
        {"products", "", "the product ids with their page names", productsCommand},
        {"read", "PRODUCT -o FILE", "the page's Read from the device, then its Save to FILE", readCommand},
        {"write", "PRODUCT FILE", "the page's Open of FILE, then its Write to the device", writeCommand},
        {"defaults", "PRODUCT -o FILE", "the page as it stands after start-up (its factory defaults), saved to FILE",
         defaultsCommand},
        {"show", "FILE [--product PRODUCT]",
         "the records of a settings file or stand-alone object file, one per line", showCommand},
        {"flash", "FILE.hex | flash --builtin N",
         "the firmware page's Download: hardware check by the file name, then the bootloader download of FILE.hex "
         "or of built-in image N (1..5)",
         flashCommand},
        {"sound", "convert WAVFILE -o OUT.qvw [--slot SLOT] [--convert]",
         "a WAV file imported as the pages import it, saved as a stand-alone sound file; with --convert a recording "
         "of another format (any rate, stereo, FLAC, OGG, ...) becomes 16 kHz 16-bit mono first",
         soundCommand},
        {"raw", "short CMD VALUE [--timeout MS] [--baud B]\n"
                "    raw long CMD HEXBYTES --expect CODE [--read waitread|short|unchecked|fixed:COUNT] [--timeout MS] [--baud B]",
         "send one frame and print the reply", rawCommand},
        {"simulate", "PRODUCT [--fault FAULT]... [--pace]",
         "start a virtual product on a new pseudo-terminal (paced at the line rate with --pace) and serve until interrupted", simulateCommand},
    };
    return commands;
}

}  // namespace cli
