#pragma once
#include <string>
#include <string_view>

#include "ui/file_dialog_request.h"
#include "ui/message_box_request.h"

// The calls pages make to the front end, in the platform's familiar shape.
namespace ui {

class Dialog;

// Returns the answer (IDOK, IDYES, IDNO, IDCANCEL, ...).
int MessageBox(std::string_view text, std::string_view caption = {}, unsigned flags = MB_OK,
               Dialog* owner = nullptr);
// Caption: the application name. Without an icon flag an OK box warns and a
// Yes/No box asks, as the platform's application framework does.
int AfxMessageBox(std::string_view text, unsigned flags = MB_OK);

void SetApplicationName(std::string_view name);  // default "VokaraPro"
const std::string& ApplicationName();

// Path or empty. The default extension (no dot) is added to a name without one.
std::string GetOpenFileName(std::string_view filter, std::string_view defaultExtension = {},
                            std::string_view fileName = {}, unsigned flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                            Dialog* owner = nullptr);
std::string GetSaveFileName(std::string_view filter, std::string_view defaultExtension = {},
                            std::string_view fileName = {}, unsigned flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                            Dialog* owner = nullptr);

void SetMainWindowTitle(std::string_view title);
void PumpEvents();

}  // namespace ui
