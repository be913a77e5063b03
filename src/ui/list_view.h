#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"
#include "ui/image_strip.h"

namespace ui {

// A report-style list view: columns with headings and pixel widths, rows with
// one text per column, an optional picture per row (an index into the image
// strip, drawn in the first column), per-row selection and item data.
// Style::FullRowSelect, ShowSelAlways and SingleSel shape the look and the
// selection.
class ListView : public Control {
public:
    struct Column {
        std::string heading;
        int width = 50;  // pixels
    };

    ListView() : Control(Kind::ListView) {}

    int InsertColumn(int index, std::string_view heading, int width);  // returns the index or -1
    bool DeleteColumn(int index);
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    const Column& GetColumn(int index) const { return m_columns.at(index); }
    bool SetColumnWidth(int index, int width);

    void SetImageList(ImageStrip strip);
    const ImageStrip& GetImageList() const { return m_images; }

    // Row text goes to column 0. Returns the row index or -1.
    int InsertItem(int row, std::string_view text, int image = -1);
    bool DeleteItem(int row);
    void DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(m_rows.size()); }

    bool SetItemText(int row, int column, std::string_view text);
    std::string GetItemText(int row, int column) const;  // empty out of range
    bool SetItemImage(int row, int image);               // -1: no picture
    int GetItemImage(int row) const;                     // -1 out of range
    bool SetItemData(int row, std::uintptr_t data);
    std::uintptr_t GetItemData(int row) const;

    // Selection. With Style::SingleSel selecting a row deselects the others.
    bool SetItemSelected(int row, bool selected);
    bool IsItemSelected(int row) const;
    void ClearSelection();
    int GetSelectedCount() const;
    int GetNextSelected(int after = -1) const;  // -1 when none
    int GetFirstSelected() const { return GetNextSelected(-1); }

    // Scroll request to the front end (Change::EnsureVisible with the row).
    bool EnsureVisible(int row);
    int GetEnsureVisibleRow() const { return m_ensureVisible; }  // last row asked for, -1 none

private:
    struct Row {
        std::vector<std::string> texts;
        int image = -1;
        bool selected = false;
        std::uintptr_t data = 0;
    };
    bool ValidRow(int row) const { return row >= 0 && row < GetItemCount(); }

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    ImageStrip m_images{};
    int m_ensureVisible = -1;
};

}  // namespace ui
