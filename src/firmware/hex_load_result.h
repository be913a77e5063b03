#pragma once
#include <string>
#include <string_view>

// What reading an Intel HEX file found, so the firmware page can tell the user
// why an image is empty or suspect instead of flashing it silently.
struct HexLoadResult {
    enum class Status {
        Loaded,      // at least one HEX record was read
        CannotOpen,  // the file could not be opened (osError says why)
        CannotRead,  // reading stopped with an error; the image was emptied
        NotHex,      // no line of the file is a HEX record (also an empty file)
    };

    Status status = Status::Loaded;
    int osError = 0;         // errno for CannotOpen and CannotRead
    int records = 0;         // lines taken as HEX records (any type)
    int dataRecords = 0;     // data records written into the image
    int ignoredLines = 0;    // non-blank lines that are no HEX record
    int damagedRecords = 0;  // records with non-hex characters, missing characters or a wrong checksum;
                             // they are applied all the same, as the HEX reader always has

    bool IsLoaded() const { return status == Status::Loaded; }

    // A sentence for a message box naming the file; empty when Loaded and undamaged.
    std::string Message(std::string_view path) const;
};
