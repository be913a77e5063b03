#pragma once
#include <stdexcept>
#include <string>

namespace cli {

// A question came up with neither --yes nor --no and no terminal to ask on:
// the command stops with exit status 2.
class UnansweredQuestion : public std::runtime_error {
public:
    explicit UnansweredQuestion(const std::string& question)
        : std::runtime_error("a question needs an answer (give --yes or --no): " + question) {}
};

}  // namespace cli
