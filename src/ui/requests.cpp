/*
 * Turns the pages' platform-style calls (message boxes, file dialogs, window title, event pumping)
 * into request objects for the front end that FrontEnd::current() returns. The application name
 * lives in one function-local static; AfxMessageBox reads it for its caption. Both file dialogs go
 * through one helper that fills a FileDialogRequest and passes the returned path through
 * FileFilter::WithDefaultExtension. A message box answer is checked against the buttons its
 * request allows.
 */
#include "ui/requests.h"

#include "ui/front_end.h"

namespace ui {
namespace {
// A function-local static is built on its first call, so the name can be set or read even from
// other files' static initialisers.
std::string& appName() {
    static std::string name = "VokaraPro";
    return name;
}

// `open` alone tells the open dialog from the save dialog. `ext` goes both into the request and
// into the step applied to the returned path.
std::string AskFile(bool open, std::string_view filter, std::string_view ext, std::string_view name,
                    unsigned flags, Dialog* owner) {
    FileDialogRequest r;
    r.open = open;
    r.filter.assign(filter);
    r.defaultExtension.assign(ext);
    r.fileName.assign(name);
    r.flags = flags;
    r.owner = owner;
    return FileFilter::WithDefaultExtension(FrontEnd::current().fileDialog(r), ext);
}
}  // namespace

int MessageBox(std::string_view text, std::string_view caption, unsigned flags, Dialog* owner) {
    auto request = MessageBoxRequest::FromFlags(text, caption, flags, owner);
    int answer = FrontEnd::current().messageBox(request);
    // A front end that answers outside the buttons would send a page down a
    // path the box never offered; take the default button instead.
    return request.Allows(answer) ? answer : request.defaultAnswer;
}

int AfxMessageBox(std::string_view text, unsigned flags) {
    // An icon is added only when no icon bit is set. For example, MB_YESNO gets MB_ICONQUESTION,
    // and MB_OK gets MB_ICONWARNING.
    if ((flags & MB_ICONMASK) == 0) {
        unsigned type = flags & MB_TYPEMASK;
        flags |= (type == MB_YESNO || type == MB_YESNOCANCEL) ? MB_ICONQUESTION : MB_ICONWARNING;
    }
    return MessageBox(text, ApplicationName(), flags);
}

void SetApplicationName(std::string_view name) { appName().assign(name); }

const std::string& ApplicationName() { return appName(); }

std::string GetOpenFileName(std::string_view filter, std::string_view defaultExtension, std::string_view fileName,
                            unsigned flags, Dialog* owner) {
    return AskFile(true, filter, defaultExtension, fileName, flags, owner);
}

std::string GetSaveFileName(std::string_view filter, std::string_view defaultExtension, std::string_view fileName,
                            unsigned flags, Dialog* owner) {
    return AskFile(false, filter, defaultExtension, fileName, flags, owner);
}

void SetMainWindowTitle(std::string_view title) { FrontEnd::current().setMainWindowTitle(std::string(title)); }

void PumpEvents() { FrontEnd::current().pumpEvents(); }

}  // namespace ui
