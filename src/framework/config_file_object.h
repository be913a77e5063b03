#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A named block of bytes stored as a named-object record at the end of a
// settings file, or alone in a stand-alone object file (one named-object
// record, no version word). Child pages and sound sets derive from it.
class CConfigFileObject {
public:
    CConfigFileObject() = default;
    CConfigFileObject(const CConfigFileObject&) = delete;
    CConfigFileObject& operator=(const CConfigFileObject&) = delete;

    // Virtual operations in their historical order.
    // The bytes to store; null: nothing to store.
    virtual const std::uint8_t* GetObjectData();
    virtual int GetObjectLength();
    virtual void FreeObjectData();
    virtual std::string GetTypeName() const { return "CConfigFileObject"; }
    // Extension of a stand-alone object file, without the dot.
    virtual std::string GetExtension() const { return "cfo"; }
    virtual ~CConfigFileObject();

    bool IsType(std::string_view name) const { return GetTypeName() == name; }

    // Adds one named-object record to the end of an existing file (replacing
    // the file whole, so a failure leaves the old one). A missing or unwritable
    // file gets a message box naming it. True when written or when there was
    // nothing to write.
    bool AppendToFile(const std::string& fileName);
    // Asks a name and writes a stand-alone object file. Returns the name
    // (empty when cancelled or not written).
    std::string SaveAs();
    // The same without asking.
    bool SaveAsFile(const std::string& fileName);

    // The named-object record of the current object bytes (empty when null).
    std::vector<std::uint8_t> BuildRecord();

protected:
    // Replaces the owned object bytes with a copy of `data`.
    void SetObjectData(const std::uint8_t* data, int length);

    std::unique_ptr<std::uint8_t[]> m_pObjectData;
    int m_nObjectLength = 0;
};
