#pragma once
#include <cstdint>
#include <string>

#include "framework/bound_value.h"
#include "ui/edit.h"

// An edit field whose value is its text and the terminating NUL (at most 249
// characters and the NUL), layout version 0. Normalize cuts the text to the
// maximum length or pads it to the minimum width; it runs when the field
// loses the focus and after every parameter read.
class CEditDv : public ui::Edit, public CBoundValue {
public:
    static constexpr int kBufferSize = 250;

    CEditDv() = default;

    void SetMaxLength(int n) { m_nMaxLength = n; }
    int GetMaxLength() const { return m_nMaxLength; }
    void SetPadding(int width, char fill) {
        m_nMinWidth = width;
        m_cFill = fill;
    }
    void SetDigits(int n) { SetPadding(n, '0'); }
    // With the flag set a text of blanks only is left alone (not padded).
    void SetAllowEmpty(bool allow) { m_bAllowEmpty = allow; }

    std::string GetText() const { return GetWindowText(); }
    void SetText(const std::string& text) { SetWindowText(text); }
    // The text as a decimal integer: leading blanks, optional sign, digits;
    // 0 if there are none. Overflow wraps round as the 32-bit scan does.
    int GetInt() const;
    void SetInt(int n) { SetWindowText(std::to_string(n)); }

    // For settings that do not apply to the current model or mode.
    void DisableAndBlank();
    void EnableAndRestore();

    int GetDataLength() override;
    const std::uint8_t* GetData() override;
    // At most 250 bytes; the text ends at `length` or an earlier NUL. Any format.
    void SetData(int length, const std::uint8_t* data, unsigned format) override;
    int GetControlId() override { return GetDlgCtrlID(); }
    void Normalize() override { NormalizeText(); }
    std::string GetValueText() override { return GetWindowText(); }

    // The scan of a decimal integer GetInt uses, on any text.
    static int ScanInt(const std::string& text);

protected:
    // The text normalisation every class ends its Normalize with.
    void NormalizeText();
    void OnKillFocus() override { Normalize(); }

private:
    int m_nMaxLength = 300;
    int m_nMinWidth = 0;
    char m_cFill = ' ';
    bool m_bAllowEmpty = false;
    std::string m_strSaved;
    std::uint8_t m_buffer[kBufferSize] = {};
};
