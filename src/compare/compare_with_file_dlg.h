#pragma once
#include <string>
#include <vector>

#include "compare/setting_differences.h"
#include "ui/dialog.h"

// How a settings file differs from what a page shows: one row per setting
// with its label, the page's value and the file's, side by side; "No
// differences" when the file holds what the page shows. Opened by a page's
// "Compare with file...".
class CompareWithFileDlg : public ui::Dialog {
public:
    static constexpr int IDD = 251;
    static constexpr int IDC_SUMMARY = 1501;
    static constexpr int IDC_DIFFERENCES = 1502;
    static constexpr const char* kSettingHeading = "Setting";
    static constexpr const char* kPageHeading = "On the page";
    static constexpr const char* kFileHeading = "In the file";
    static constexpr const char* kNoDifferences = "No differences";

    CompareWithFileDlg();

    // What the dialog shows when it is created next: the page's product, the
    // file, and the differences (page on the left, file on the right).
    void SetComparison(std::string productName, std::string path, std::vector<compare::SettingDifference> differences);
    // Runs it modally; the dialog's result.
    int Show(ui::Dialog* parent);

    // The summary line, as the dialog shows it.
    std::string Summary() const;

protected:
    bool OnInitDialog() override;

private:
    std::string m_strProduct;
    std::string m_strPath;
    std::vector<compare::SettingDifference> m_differences;
};
