#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ui/ui_types.h"

namespace ui {

class Dialog;

// Message box flags with the platform's values, so calls read as they always
// have: MessageBox(text, caption, MB_YESNO | MB_ICONWARNING).
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_TYPEMASK = 0xF;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONSTOP = MB_ICONERROR;
inline constexpr unsigned MB_ICONHAND = MB_ICONERROR;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONASTERISK = MB_ICONINFORMATION;
inline constexpr unsigned MB_ICONMASK = 0xF0;
inline constexpr unsigned MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr unsigned MB_DEFMASK = 0xF00;
// Our own flag, beside the platform's: the question warns that the attached
// product or the file may be the wrong one (a wrong hardware type, a settings
// file of another product). Front ends that answer questions on the user's
// behalf answer such a one Yes only when told so expressly.
inline constexpr unsigned MB_WRONGPRODUCT = 0x10000000;

enum class MessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MessageIcon { None, Error, Question, Warning, Information };
// Routine: a confirmation. WrongProduct: see MB_WRONGPRODUCT.
enum class QuestionKind { Routine, WrongProduct };

// One message box as the front end shows it.
struct MessageBoxRequest {
    std::string text;
    std::string caption;  // empty: the front end shows the application name
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    int defaultAnswer = IDOK;   // the answer of the default button (IDYES, ...)
    Dialog* owner = nullptr;    // window to centre on; may be null
    QuestionKind kind = QuestionKind::Routine;

    static MessageBoxRequest FromFlags(std::string_view text, std::string_view caption, unsigned flags,
                                       Dialog* owner = nullptr);
    // The answers of the buttons, left to right (IDYES, IDNO, IDCANCEL, ...).
    std::vector<int> Answers() const;
    bool IsQuestion() const { return buttons != MessageButtons::Ok; }
    bool Allows(int answer) const;
    int Affirmative() const;  // Yes, OK or Retry: what "--yes" answers
    int Negative() const;     // No, else Cancel (or Abort): what "--no" answers
};

const char* AnswerName(int answer);  // "Yes", "No", "OK", "Cancel", ...

}  // namespace ui
