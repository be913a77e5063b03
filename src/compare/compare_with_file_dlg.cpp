/*
 * Builds and fills the modal dialog that lists how a settings file differs from a page.
 * SetComparison stores the product, path and differences, Show runs the dialog, and OnInitDialog
 * then sets the title, the summary and one list row per difference. So SetComparison must come
 * before Show.
 */
#include "compare/compare_with_file_dlg.h"

#include <filesystem>
#include <utility>

#include "ui/list_view.h"

namespace {

ui::DialogTemplate CompareTemplate() {
    using ui::Kind;
    namespace St = ui::Style;
    // Layout in dialog units: the summary on top, the list filling the middle, and Close at the
    // bottom right as the default button.
    return ui::DialogTemplate{
        CompareWithFileDlg::IDD,
        "Compare with file",
        380,
        220,
        {
            {Kind::StaticText, CompareWithFileDlg::IDC_SUMMARY, "", 7, 7, 366, 18},
            {Kind::ListView, CompareWithFileDlg::IDC_DIFFERENCES, "", 7, 28, 366, 164,
             St::TabStop | St::Group | St::FullRowSelect | St::ShowSelAlways | St::SingleSel | St::VScroll},
            {Kind::PushButton, ui::IDOK, "&Close", 323, 199, 50, 14, St::TabStop | St::Group | St::DefaultButton},
        },
    };
}

}  // namespace

CompareWithFileDlg::CompareWithFileDlg() : ui::Dialog(CompareTemplate()) {}

void CompareWithFileDlg::SetComparison(std::string productName, std::string path,
                                       std::vector<compare::SettingDifference> differences) {
    m_strProduct = std::move(productName);
    m_strPath = std::move(path);
    m_differences = std::move(differences);
}

int CompareWithFileDlg::Show(ui::Dialog* parent) { return DoModal(parent); }

std::string CompareWithFileDlg::Summary() const {
    const std::string file = std::filesystem::path(m_strPath).filename().string();
    // With no differences the summary reads like "No differences: b.qvw holds what the P page
    // shows."
    if (m_differences.empty()) return std::string(kNoDifferences) + ": " + file + " holds what the " + m_strProduct + " page shows.";
    const std::size_t n = m_differences.size();
    // Example: three differences with path /a/b.qvw give "3 settings differ between the P page and
    // b.qvw."; one difference uses the singular.
    return std::to_string(n) + (n == 1 ? " setting differs" : " settings differ") + " between the " + m_strProduct +
           " page and " + file + ".";
}

bool CompareWithFileDlg::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    SetWindowText("Compare with " + std::filesystem::path(m_strPath).filename().string());
    SetDlgItemText(IDC_SUMMARY, Summary());
    auto& list = Item<ui::ListView>(IDC_DIFFERENCES);
    list.InsertColumn(0, kSettingHeading, 230);
    list.InsertColumn(1, kPageHeading, 195);
    list.InsertColumn(2, kFileHeading, 195);
    for (const auto& d : m_differences) {
        // Each row goes at the current end of the list, so the rows keep the order of
        // m_differences.
        const int row = list.InsertItem(list.GetItemCount(), d.label);
        list.SetItemText(row, 1, d.left);
        list.SetItemText(row, 2, d.right);
    }
    // Focus goes to Close when the list is empty, and to the list otherwise.
    SetFocus(m_differences.empty() ? ui::IDOK : IDC_DIFFERENCES);
    return true;
}
