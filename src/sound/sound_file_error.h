#pragma once
#include <stdexcept>
#include <string>

// A sound file that cannot be read or is not what its extension says; the
// text names the file and says what is wrong. The caller shows it and adds
// no clip.
class SoundFileError : public std::runtime_error {
public:
    explicit SoundFileError(const std::string& text) : std::runtime_error(text) {}
};
