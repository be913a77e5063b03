#pragma once
#include <stdexcept>
#include <string>

namespace cli {

// A command line that cannot be carried out as written: exit status 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace cli
