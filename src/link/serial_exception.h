#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

// A failure of the serial port itself: the operating system's error code and
// a text that tells the technician what to do about it. Thrown by value.
class CSerialException : public std::exception {
public:
    // error 0 takes errno. portName is how the port is shown to the user
    // ("COM3 (/dev/ttyUSB0)"); devicePath, when known, is looked up to
    // explain permission and busy failures.
    explicit CSerialException(std::uint32_t error = 0, std::string portName = {},
                              std::string devicePath = {}, std::string detail = {});

    std::uint32_t GetError() const { return m_dwError; }
    const std::string& GetPortName() const { return m_strPortName; }

    // Copies the text, truncated to size - 1 and NUL-terminated, and answers
    // whether there was one. helpContext, when given, is set to 0.
    bool GetErrorMessage(char* buffer, std::size_t size, unsigned* helpContext = nullptr) const;
    std::string GetErrorMessage() const { return m_strMessage; }

    const char* what() const noexcept override { return m_strMessage.c_str(); }

    // For a failed exchange on an open port: the other processes that have
    // the device open (they may have taken the answers), as a line to add to
    // the failure's text; empty when there are none.
    static std::string OtherHoldersNote(const std::string& portName, const std::string& devicePath);

    std::uint32_t m_dwError;

private:
    std::string m_strPortName;
    std::string m_strMessage;
};
