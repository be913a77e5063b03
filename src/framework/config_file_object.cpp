/*
 * Owns a copy of an object's bytes and writes them as one named-object record, either appended to
 * an existing settings file or as the whole of a stand-alone file. BuildRecord makes the record,
 * and AppendToFile, SaveAsFile and SaveAs write it by replacing the whole file, reporting failures
 * in a message box.
 */
#include "framework/config_file_object.h"

#include <algorithm>
#include <system_error>

#include "framework/file_bytes.h"
#include "framework/record_writer.h"
#include "platform/atomic_file.h"
#include "ui/requests.h"

CConfigFileObject::~CConfigFileObject() = default;

const std::uint8_t* CConfigFileObject::GetObjectData() { return m_pObjectData.get(); }

int CConfigFileObject::GetObjectLength() { return m_nObjectLength; }

void CConfigFileObject::FreeObjectData() {
    m_pObjectData.reset();
    m_nObjectLength = 0;
}

void CConfigFileObject::SetObjectData(const std::uint8_t* data, int length) {
    m_nObjectLength = std::max(length, 0);
    // A zero length still allocates a zero-size array, so the pointer is non-null and BuildRecord
    // writes a record with an empty payload; only FreeObjectData makes the pointer null.
    m_pObjectData = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(m_nObjectLength));
    if (m_nObjectLength) std::copy_n(data, m_nObjectLength, m_pObjectData.get());
}

std::vector<std::uint8_t> CConfigFileObject::BuildRecord() {
    const std::uint8_t* data = GetObjectData();
    if (!data) return {};
    framework::RecordWriter writer;
    writer.NamedObject(GetTypeName(), data, static_cast<std::size_t>(std::max(GetObjectLength(), 0)));
    return writer.Take();
}

bool CConfigFileObject::AppendToFile(const std::string& fileName) {
    const std::vector<std::uint8_t> record = BuildRecord();
    // No object bytes: the file is left untouched and the call counts as success.
    if (record.empty()) return true;
    std::vector<std::uint8_t> bytes;
    try {
        // The whole file is read and then written back with the record at its end, so a file that
        // cannot be read is never created or replaced.
        bytes = framework::FileBytes::Read(fileName);
    } catch (const std::system_error& e) {
        ui::AfxMessageBox(framework::FileBytes::Describe("Could not open the file", fileName, e.code().message()),
                          ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    bytes.insert(bytes.end(), record.begin(), record.end());
    try {
        platform::writeFileAtomically(fileName, bytes.data(), bytes.size());
    } catch (const std::system_error& e) {
        ui::AfxMessageBox(framework::FileBytes::Describe("Could not save the file", fileName, e.code().message()),
                          ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    return true;
}

bool CConfigFileObject::SaveAsFile(const std::string& fileName) {
    // One step instead of "create empty, then append": the file is never empty.
    const std::vector<std::uint8_t> record = BuildRecord();
    try {
        platform::writeFileAtomically(fileName, record.data(), record.size());
    } catch (const std::system_error& e) {
        ui::AfxMessageBox(framework::FileBytes::Describe("Could not save the file", fileName, e.code().message()),
                          ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    return true;
}

std::string CConfigFileObject::SaveAs() {
    const std::string ext = GetExtension();
    // For type name X and extension cfo the filter reads "X files (*.cfo)|*.cfo|All Files
    // (*.*)|*.*||".
    const std::string filter = GetTypeName() + " files (*." + ext + ")|*." + ext + "|All Files (*.*)|*.*||";
    const std::string name =
        ui::GetSaveFileName(filter, ext, {}, ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT, nullptr);
    if (name.empty()) return {};
    // A failed write has already shown its message, so the caller only sees the empty name.
    return SaveAsFile(name) ? name : std::string();
}
