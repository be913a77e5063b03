/*
 * Wraps one named value of the settings store, turning std::exception failures of the store into
 * JException texts while letting std::bad_alloc through unchanged. Write stores through the
 * store's write, EnsureDefault through its update, and Read loads the whole tree once and checks
 * it. The number and text helpers build on Write, Read and EnsureDefault, and ReadDword and
 * ReadString turn any JException into a false result or an empty text.
 */
#include "framework/registry_value.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <vector>

#include "link/j_exception.h"
#include "platform/settings_store.h"

namespace {

constexpr const char* kCreateFailed = "Registry : Failed to create value name";
constexpr const char* kOpenFailed = "Failed to open registry value";
constexpr const char* kWrongType = "Registry key has wrong type!";
constexpr const char* kReadFailed = "Error reading from registry to buffer! (too small?)";

// Dword maps to the store's Dword type and every other type to String; Read compares the stored
// type with this mapping.
platform::ValueType storedType(CRegistryValue::Type type) {
    return type == CRegistryValue::Type::Dword ? platform::ValueType::Dword : platform::ValueType::String;
}

std::vector<std::uint8_t> bytesOf(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    // Data is never read when size is 0.
    return size ? std::vector<std::uint8_t>(p, p + size) : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> dwordBytes(std::uint32_t n) { return platform::StoredValue::fromDword(n).data; }

}  // namespace

CRegistryValue::CRegistryValue(std::string keyPath, std::string valueName, Type type)
    : m_strKeyPath(std::move(keyPath)), m_strValueName(std::move(valueName)), m_nType(type) {}

CRegistryValue::CRegistryValue(std::string valueName, Type type)
    : CRegistryValue(kDefaultKey, std::move(valueName), type) {}

bool CRegistryValue::Exists() const {
    try {
        auto value = platform::SettingsStore().read(m_strKeyPath, m_strValueName);
        // A value stored with zero bytes counts as absent, and any std::exception other than
        // bad_alloc gives false.
        return value && !value->data.empty();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
}

void CRegistryValue::Write(const void* data, std::size_t size) {
    platform::StoredValue value{storedType(m_nType), bytesOf(data, size)};
    try {
        platform::SettingsStore().write(m_strKeyPath, m_strValueName, std::move(value));
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        throw JException(kCreateFailed);
    }
}

void CRegistryValue::Read(void* buffer, std::size_t& size) const {
    platform::SettingsTree tree;
    platform::SettingsStore store;
    std::string key = platform::SettingsStore::fullKey(m_strKeyPath);
    try {
        tree = store.load();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        throw JException(kOpenFailed);
    }
    // The checks run in this order: missing key, missing value, wrong type, then size.
    if (!tree.hasKey(key)) throw JException(kOpenFailed);
    const platform::StoredValue* value = tree.find(key, m_strValueName);
    if (!value) throw JException(kReadFailed);
    if (value->type != storedType(m_nType)) throw JException(kWrongType);
    std::size_t capacity = size;
    // The stored size is reported before the capacity check, so a caller whose buffer is too small
    // learns the size it needs.
    size = value->data.size();
    if (size > capacity) throw JException(kReadFailed);
    if (size) std::memcpy(buffer, value->data.data(), size);
}

void CRegistryValue::EnsureDefault(const void* data, std::size_t size) {
    std::string key = platform::SettingsStore::fullKey(m_strKeyPath);
    platform::StoredValue value{storedType(m_nType), bytesOf(data, size)};
    try {
        platform::SettingsStore().update([&](platform::SettingsTree& tree) {
            const platform::StoredValue* stored = tree.find(key, m_strValueName);
            // A value that already holds bytes is left alone; an empty one is overwritten like a
            // missing one.
            if (stored && !stored->data.empty()) return false;
            return tree.set(key, m_strValueName, std::move(value));
        });
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        throw JException(kCreateFailed);
    }
}

void CRegistryValue::EnsureDword(std::uint32_t n) {
    auto bytes = dwordBytes(n);
    EnsureDefault(bytes.data(), bytes.size());
}

void CRegistryValue::WriteDword(std::uint32_t n) {
    auto bytes = dwordBytes(n);
    Write(bytes.data(), bytes.size());
}

bool CRegistryValue::ReadDword(std::uint32_t& n) const {
    std::uint8_t bytes[4];
    std::size_t size = sizeof bytes;
    // Only JException is caught; other exceptions reach the caller.
    try {
        Read(bytes, size);
    } catch (const JException&) {
        return false;
    }
    // A number stored with fewer bytes is not a number: keep the caller's value.
    if (size != sizeof bytes) return false;
    // Assembled low byte first, so bytes 01 00 00 00 give 1.
    n = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
        std::uint32_t(bytes[3]) << 24;
    return true;
}

// The size counts the terminating zero, so "ab" stores 3 bytes.
void CRegistryValue::WriteString(const std::string& text) { Write(text.c_str(), text.size() + 1); }

void CRegistryValue::ReadString(std::string& text) const {
    char buffer[kStringBufferSize];
    std::size_t size = sizeof buffer;
    try {
        Read(buffer, size);
    } catch (const JException&) {
        text.clear();
        return;
    }
    // A text stored without its zero still ends at the stored size.
    text.assign(buffer, std::find(buffer, buffer + size, '\0'));
}
