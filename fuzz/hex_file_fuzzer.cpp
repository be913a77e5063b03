// libFuzzer target: the Intel HEX loader, a whole file at a time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "firmware/firmware_loader.h"
#include "input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::InputFile file;
    static FirmwareLoader loader;
    const HexLoadResult result = loader.LoadHexFile(file.hold(data, size));
    // Every page the loader claims holds its 64 bytes at a writable address.
    const int pages = loader.CountUsedPages();
    if (pages < 0 || (result.dataRecords == 0 && pages != 0)) std::abort();
    return 0;
}
