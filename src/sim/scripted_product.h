#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "sim/product.h"

namespace sim {

// A product made of a table: request -> reply. Rules are tried in the order
// they were added; the first that matches answers. A frame no rule matches
// goes to the fallback (none: no answer). Frames with a bad checksum are
// logged but not answered, as a real product drops them. Every frame the
// product hears is logged, so tests can assert exactly what the program sent.
// All members may be used from any thread while the device runs.
class ScriptedProduct : public Product {
public:
    using Responder = std::function<Reply(const Frame&, const LineState&)>;

    struct Match {
        std::uint8_t code = 0;
        std::optional<std::uint16_t> value;  // short frames only
        std::optional<Bytes> data;           // long frames only

        static Match anyWith(std::uint8_t code) { return {code, std::nullopt, std::nullopt}; }
        static Match shortFrame(std::uint8_t code, std::uint16_t value) { return {code, value, std::nullopt}; }
        static Match longFrame(std::uint8_t code, Bytes data) { return {code, std::nullopt, std::move(data)}; }
        bool matches(const Frame& f) const;
    };

    struct Received {
        Frame frame;
        LineState line;
    };

    ScriptedProduct& on(Match match, Reply reply);
    ScriptedProduct& on(Match match, Responder responder);
    void setFallback(Responder responder);
    void clearRules();

    // Rates the product hears; empty (the default) means every rate.
    void setBaudRates(std::vector<std::uint32_t> rates);

    std::vector<Received> received() const;
    // Blocks until at least count frames are logged or the time is over; true if they are.
    bool waitForFrames(std::size_t count, std::chrono::milliseconds timeout) const;
    void clearLog();

    // Answers a frame with the frame itself.
    static Reply echo(const Frame& frame, const LineState& line);

    bool listensAt(std::uint32_t baud) const override;
    Reply onFrame(const Frame& frame, const LineState& line) override;

private:
    struct Rule {
        Match match;
        Responder responder;
    };
    mutable std::mutex mutex_;
    mutable std::condition_variable logged_;
    std::vector<Rule> rules_;
    Responder fallback_;
    std::vector<std::uint32_t> rates_;
    std::vector<Received> log_;
};

}  // namespace sim
