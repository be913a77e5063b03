#pragma once

class CDialogP_VK;

// What a page's "Compare with file..." runs. The file is opened into a
// scratch page of the same product, which only the product table can make,
// so the application installs the comparer (CDialogP_VK::SetFileComparer).
class FileComparer {
public:
    virtual ~FileComparer() = default;
    // Whether `page` has settings a file of its product can be compared with.
    virtual bool Compares(const CDialogP_VK& page) const = 0;
    // Asks for a file and shows how it differs from what `page` shows now,
    // leaving the page as it is.
    virtual void CompareWithFile(CDialogP_VK& page) = 0;
};
