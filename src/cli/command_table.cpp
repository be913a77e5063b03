/*
 * Holds the single table of commands that the help lists in order and that findCommand searches by
 * name. Each entry joins a name, its synopsis, a one-line summary, the handler that runs it, the
 * text of its own options and an optional function for more help; in this table only simulate has
 * one. The table is built once, on first use, and then only read, so pointers into it stay valid
 * for the rest of the program.
 */
#include "cli/command_table.h"

namespace cli {

// The string views in each entry point at string literals, so they stay valid for the program's
// whole run.
const std::vector<Command>& commandTable() {
    // This is a function-local static: it is built on the first call and never changed afterwards.
    // The synopses of sound and raw hold a newline and four spaces, so their second form starts on
    // its own indented line. In the sound slots, floor n is slot n + 7: floor 1 is slot 8 and
    // floor 32 is slot 39.
    static const std::vector<Command> commands = {
        {"ports", "", "the serial ports the Settings page lists: friendly name, a tab, device path", portsCommand, "", nullptr},
        {"products", "", "the product ids with their page names", productsCommand, "", nullptr},
        {"read", "PRODUCT -o FILE [--sounds]", "the page's Read from the device, then its Save to FILE", readCommand,
         "  -o, --output FILE  the settings file to write\n"
         "  --sounds           (pavo2, cantor, cantor-bus) also upload every sound's samples and save them in FILE\n",
         nullptr},
        {"write", "PRODUCT FILE",
         "the page's Open of FILE, then its Write to the device; a file of another product, or one that lacks some "
         "of the page's settings, is refused unless --force is given",
         writeCommand, "", nullptr},
        {"defaults", "PRODUCT -o FILE", "the page as it stands after start-up (its factory defaults), saved to FILE",
         defaultsCommand, "  -o, --output FILE  the settings file to write\n", nullptr},
        {"show", "FILE [--product PRODUCT]",
         "the records of a settings file or stand-alone object file, one per line", showCommand,
         "  --product PRODUCT  read FILE as a file of PRODUCT (default: the product of its extension)\n", nullptr},
        {"diff", "FILE1 FILE2 | diff FILE --device PRODUCT",
         "the settings that differ between two settings files of one product, or between what the device holds "
         "now and FILE: one line each, the setting's label, then both values as the page shows them; exit status "
         "0 no difference, 1 differences, 2 trouble",
         diffCommand,
         "  --device PRODUCT   compare what the device of PRODUCT holds now (read as `read` reads it) with FILE\n"
         "  --product PRODUCT  read the files as files of PRODUCT (default: the product of their extension)\n",
         nullptr},
        {"flash", "FILE.hex | flash --builtin N",
         "the firmware page's Download: hardware check by the file name, then the bootloader download of FILE.hex "
         "or of built-in image N (1..5); a warning that the product may be of the wrong type is answered Yes "
         "only with --yes and --force",
         flashCommand, "  --builtin N  built-in firmware image N (1..5) instead of a file\n", nullptr},
        {"sound",
         "convert WAVFILE -o OUT.qvw [--slot SLOT] [--convert]\n"
         "    sound set FILE SLOT SOUNDFILE | sound remove FILE SLOT | sound export FILE SLOT -o OUT.qvw",
         "convert: a WAV file imported as the pages import it, saved as a stand-alone sound file; with --convert a "
         "recording of another format (any rate, stereo, FLAC, OGG, ...) becomes 16 kHz 16-bit mono first. "
         "set, remove, export: the sound of SLOT (0..7 fixed messages, 8..39 floors 1..32) in a settings file of "
         "pavo2, cantor or cantor-bus, as the page's choice of a file, its Remove and its Selected sound -> file",
         soundCommand,
         "  -o FILE            the sound file to write\n"
         "  --slot SLOT        the slot the sound is meant for (0..39)\n"
         "  --convert          convert a recording of another format to 16 kHz 16-bit mono first\n"
         "  --product PRODUCT  read FILE as a file of PRODUCT (default: the product of its extension)\n",
         nullptr},
        {"play", "PRODUCT SLOT|all",
         "read the device's sound index, then the page's Play selected sound for SLOT (or Play all stored sounds)",
         playCommand, "", nullptr},
        {"stop", "PRODUCT", "the page's Stop playing (cantor, cantor-bus)", stopCommand, "", nullptr},
        {"erase", "PRODUCT", "the page's Erase of the telephone's settings memory (alto, basso)", eraseCommand, "",
         nullptr},
        {"alarm-test", "[--code CODE] [--floor N] [--position P] [--floor-zone] [--below] [--moving] [--user]",
         "the Service Alarm dialog's Send to a Vokara Basso; every log line is printed as it is appended; exit "
         "status 1 when the log ends with the time-out line",
         alarmTestCommand,
         "  --code CODE     the error code: a letter A..Z and a number 1..9 (default A1)\n"
         "  --floor N       the car's floor, 1..16 (default 1)\n"
         "  --position P    the car's position, 0..25500 (default 250)\n"
         "  --floor-zone    the car is in the floor zone\n"
         "  --below         the position is below the floor (default above)\n"
         "  --moving        the car is moving (default stopped)\n"
         "  --user          a user call (default supervision)\n",
         nullptr},
        {"raw", "short CMD VALUE [--timeout MS] [--baud B]\n"
                "    raw long CMD HEXBYTES --expect CODE [--read waitread|short|unchecked|fixed:COUNT] [--timeout MS] [--baud B]",
         "send one frame and print the reply", rawCommand,
         "  --timeout MS   how long to wait for the reply (default 1000; 0 with short: send without reading)\n"
         "  --baud B       the line's rate (default 9600)\n"
         "  --expect CODE  the code of the reply frame (long)\n"
         "  --read OP      how the reply is read (long): waitread (default), short, unchecked or fixed:COUNT\n", nullptr},
        {"simulate", "PRODUCT [--fault FAULT]... [--pace]",
         "start a virtual product on a new pseudo-terminal (paced at the line rate with --pace) and serve until "
         "interrupted",
         simulateCommand,
         "  --fault FAULT  inject FAULT into the answers (may be given more than once)\n"
         "  --pace         send the answers at the line's rate\n",
         simulateHelp},
    };
    // The vector is returned by reference and is never modified, so entry addresses handed out by
    // findCommand stay the same.
    return commands;
}

const Command* findCommand(std::string_view name) {
    // This is an exact, case-sensitive match of the whole name, so "Read" or "rea" finds nothing.
    // The names in the table are all distinct, so at most one entry can match.
    for (const auto& command : commandTable())
        if (command.name == name) return &command;
    // Null for an unknown name; reporting it is left to the caller.
    return nullptr;
}

}  // namespace cli
