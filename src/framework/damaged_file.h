#pragma once
#include <stdexcept>
#include <string>

namespace framework {

// A settings file or named object whose records do not add up (a record that
// runs past the end, a payload too short for its type). Reading stops with the
// damaged-file message.
class DamagedFile : public std::runtime_error {
public:
    explicit DamagedFile(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace framework
