#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "sim/frame_log.h"
#include "sim/product.h"

namespace sim {

// The modem unit in front of a remote Duo telephone (see link/modem_protocol.h),
// at 115200 baud:
//   0x92 [dial request]  -> short 18, 0; the unit starts dialling
//   89 (progress poll)   -> 89, detail << 8 | code: the script's next step
// After the script's last step (code 8) the connection stands: every frame
// goes to the remote product and its answer comes back, until the end-remote
// command (90), which reaches the remote too and ends the connection. A
// failure step (code 0) ends the dialling. Frames with a bad checksum and
// other frames while no connection stands get no answer.
class VirtualModemUnit : public Product {
public:
    enum class Script { Success, NoDialTone, NotAnswering };

    struct Options {
        Script script = Script::Success;
        // Time each progress answer takes (the unit dials, the remote rings).
        std::uint32_t stepDelayMs = 0;
    };

    // The steps of a script, as poll answers (detail << 8 | code).
    static std::vector<std::uint16_t> steps(Script script);
    static std::optional<Script> scriptNamed(std::string_view name);  // "success", "no-dial-tone", "not-answering"

    explicit VirtualModemUnit(std::shared_ptr<Product> remote);
    VirtualModemUnit(std::shared_ptr<Product> remote, Options options);

    // Poll answers for the next dials instead of the script's (tests).
    void setSteps(std::vector<std::uint16_t> steps);
    void setStepDelayMs(std::uint32_t ms);

    bool connected() const;
    bool dialling() const;
    int dials() const;
    int polls() const;
    // The payload of the last dial request.
    Bytes lastDialRequest() const;
    // Frames the unit itself took (dial requests and polls), not those passed on.
    std::vector<Frame> frames() const;
    Product& remote() const { return *remote_; }

    // "script": success, no-dial-tone or not-answering; "step-delay": ms per
    // progress answer. Other options go to the remote product.
    bool setOption(std::string_view name, std::string_view value) override;
    bool listensAt(std::uint32_t baud) const override;
    Reply onFrame(const Frame& frame, const LineState& line) override;

private:
    enum class State { Idle, Dialling, Connected };

    const std::shared_ptr<Product> remote_;
    mutable std::mutex mutex_;
    std::vector<std::uint16_t> steps_;
    std::uint32_t stepDelayMs_;
    State state_ = State::Idle;
    std::size_t nextStep_ = 0;
    int dials_ = 0;
    int polls_ = 0;
    Bytes lastDial_;
    FrameLog log_;
};

}  // namespace sim
