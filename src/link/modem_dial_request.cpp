#include "link/modem_dial_request.h"

#include "link/digit_bytes.h"
#include "link/modem_protocol.h"

std::vector<std::uint8_t> ModemDialRequest::Build(std::string_view phone, std::string_view unit,
                                                   std::string_view pin) {
    // A longer number would not fit one frame; the fields never get that long.
    if (phone.size() > modem::kMaxNumberLength) phone = phone.substr(0, modem::kMaxNumberLength);
    std::vector<std::uint8_t> request = DigitBytes::Encode(phone);
    request.push_back(modem::kEndOfNumber);
    request.push_back(unit.empty() ? 0 : DigitBytes::FromChar(unit.front()));
    // An empty PIN is four zeros, and so is the missing end of a short one.
    for (std::size_t i = 0; i < modem::kPinDigits; ++i)
        request.push_back(i < pin.size() ? DigitBytes::FromChar(pin[i]) : 0);
    return request;
}
