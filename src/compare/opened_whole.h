#pragma once
#include <string>

class CDialogP_VK;

namespace compare {

// The page's Open of `path`, read to its end: false when the file could not
// be opened, was refused or is damaged (the page showed why), so a file read
// only up to a damaged record is never compared.
bool openedWhole(CDialogP_VK& page, const std::string& path);

}  // namespace compare
