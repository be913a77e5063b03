#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// A fresh directory under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Points the settings store (XDG_CONFIG_HOME) at a temporary directory for the
// lifetime of the object and restores the previous value afterwards.
class ScopedConfigHome {
public:
    ScopedConfigHome();
    ~ScopedConfigHome();
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    TempDir dir_;
    bool hadOld_ = false;
    std::string old_;
};

}  // namespace testsupport
