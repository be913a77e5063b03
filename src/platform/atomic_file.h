#pragma once
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <sys/types.h>

namespace platform {

// Replaces the file at path with the given bytes so that a reader, a crash or
// a power cut sees either the old file or the new one, never a mix: the bytes
// go to a temporary file in the same directory, are synced, renamed over the
// target, and the directory is synced.
//
// A symbolic link at path is followed (the link stays, its target is
// replaced). An existing file keeps its permission bits; a new file is
// created with newFileMode (less the umask). Anything at path that is not a
// regular file (a directory, a device, a FIFO) is refused and left as it is.
//
// Temporary files of this kind that a crashed or killed save left in the
// directory (".NAME.tmp-PID-..." of a process that is gone) are removed first.
//
// Failures raise std::system_error carrying errno. Up to the rename the old
// file is untouched and the temporary file is removed; only a failing sync
// of the directory after the rename reports an error with the new content
// already in place.
void writeFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size,
                         mode_t newFileMode = 0666);

inline void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                mode_t newFileMode = 0666) {
    writeFileAtomically(path, bytes.data(), bytes.size(), newFileMode);
}

}  // namespace platform
