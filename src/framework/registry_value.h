#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// One named value of a fixed type under a key of the current user's registry
// (the settings store, platform::SettingsStore). Each user of a value holds
// its own object; several objects may name the same value. Every operation
// opens the store, does its work and closes it again, so objects may live for
// the whole run and always see what another object or instance wrote.
// Failures raise JException with a fixed text.
class CRegistryValue {
public:
    enum class Type { Dword, String };

    static constexpr const char* kDefaultKey = "Software\\Quorvane\\VokaraPro";
    // ReadString reads at most this many bytes, terminating zero included.
    static constexpr std::size_t kStringBufferSize = 100;

    CRegistryValue(std::string keyPath, std::string valueName, Type type);
    // A value under kDefaultKey.
    CRegistryValue(std::string valueName, Type type);

    const std::string& GetKeyPath() const { return m_strKeyPath; }
    const std::string& GetValueName() const { return m_strValueName; }
    Type GetType() const { return m_nType; }

    // The key can be opened and the value holds more than 0 bytes.
    bool Exists() const;
    // Stores size bytes with the value's type, creating the key.
    // Raises "Registry : Failed to create value name" when it cannot be stored.
    void Write(const void* data, std::size_t size);
    // Reads the value into buffer, at most size bytes; size becomes the stored
    // size (also when it is too small). Raises "Failed to open registry value",
    // "Registry key has wrong type!" or
    // "Error reading from registry to buffer! (too small?)".
    void Read(void* buffer, std::size_t& size) const;
    // Write(data, size) unless the value Exists (decided under the store's lock).
    void EnsureDefault(const void* data, std::size_t size);
    void EnsureDword(std::uint32_t n);
    void WriteDword(std::uint32_t n);
    // Sets n to the stored number; on any failure n keeps the caller's value
    // and the result is false.
    bool ReadDword(std::uint32_t& n) const;
    // Stores the text and its terminating zero.
    void WriteString(const std::string& text);
    // The stored text up to its first zero; empty on any failure, also when
    // the text does not fit kStringBufferSize bytes with its zero.
    void ReadString(std::string& text) const;

private:
    std::string m_strKeyPath;
    std::string m_strValueName;
    Type m_nType;
};
