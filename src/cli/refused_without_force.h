#pragma once
#include <stdexcept>
#include <string>

namespace cli {

// --yes met a question that warns of a wrong product or file, and --force
// was not given: the command stops there with exit status 1, sending nothing
// more.
class RefusedWithoutForce : public std::runtime_error {
public:
    RefusedWithoutForce()
        : std::runtime_error(
              "this warning is answered Yes only with --force as well; stopped here, nothing more was sent") {}
};

}  // namespace cli
