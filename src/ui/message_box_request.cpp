/*
 * Turns platform-style flag words into a MessageBoxRequest and answers questions about its
 * buttons: which answers they give, whether an answer is allowed, and which one counts as yes or
 * as no.
 */
#include "ui/message_box_request.h"

#include <algorithm>

namespace ui {

MessageBoxRequest MessageBoxRequest::FromFlags(std::string_view text, std::string_view caption, unsigned flags,
                                               Dialog* owner) {
    MessageBoxRequest r;
    r.text.assign(text);
    r.caption.assign(caption);
    r.owner = owner;
    if (flags & MB_WRONGPRODUCT) r.kind = QuestionKind::WrongProduct;
    switch (flags & MB_TYPEMASK) {
        case MB_OKCANCEL: r.buttons = MessageButtons::OkCancel; break;
        case MB_ABORTRETRYIGNORE: r.buttons = MessageButtons::AbortRetryIgnore; break;
        case MB_YESNOCANCEL: r.buttons = MessageButtons::YesNoCancel; break;
        case MB_YESNO: r.buttons = MessageButtons::YesNo; break;
        case MB_RETRYCANCEL: r.buttons = MessageButtons::RetryCancel; break;
        // Unknown type values get a single OK button.
        default: r.buttons = MessageButtons::Ok; break;
    }
    switch (flags & MB_ICONMASK) {
        case MB_ICONERROR: r.icon = MessageIcon::Error; break;
        case MB_ICONQUESTION: r.icon = MessageIcon::Question; break;
        case MB_ICONWARNING: r.icon = MessageIcon::Warning; break;
        case MB_ICONINFORMATION: r.icon = MessageIcon::Information; break;
        default: r.icon = MessageIcon::None; break;
    }
    auto answers = r.Answers();
    // Bits 8 to 11 pick the default button by position, falling back to the first: MB_YESNO |
    // MB_DEFBUTTON2 gives index 1, IDNO; MB_OK | MB_DEFBUTTON3 gives index 2, past the one button,
    // so IDOK.
    std::size_t def = (flags & MB_DEFMASK) >> 8;
    r.defaultAnswer = answers[def < answers.size() ? def : 0];
    return r;
}

std::vector<int> MessageBoxRequest::Answers() const {
    switch (buttons) {
        case MessageButtons::Ok: return {IDOK};
        case MessageButtons::OkCancel: return {IDOK, IDCANCEL};
        case MessageButtons::AbortRetryIgnore: return {IDABORT, IDRETRY, IDIGNORE};
        case MessageButtons::YesNoCancel: return {IDYES, IDNO, IDCANCEL};
        case MessageButtons::YesNo: return {IDYES, IDNO};
        case MessageButtons::RetryCancel: return {IDRETRY, IDCANCEL};
    }
    // Reached only for a value outside the enum.
    return {IDOK};
}

bool MessageBoxRequest::Allows(int answer) const {
    auto a = Answers();
    return std::find(a.begin(), a.end(), answer) != a.end();
}

int MessageBoxRequest::Affirmative() const {
    // The first of Yes, OK and Retry that a button gives; e.g. AbortRetryIgnore yields IDRETRY.
    for (int a : {IDYES, IDOK, IDRETRY})
        if (Allows(a)) return a;
    return defaultAnswer;
}

int MessageBoxRequest::Negative() const {
    // RetryCancel yields IDCANCEL; AbortRetryIgnore yields IDABORT.
    for (int a : {IDNO, IDCANCEL, IDABORT})
        if (Allows(a)) return a;
    return defaultAnswer;
}

const char* AnswerName(int answer) {
    switch (answer) {
        case IDOK: return "OK";
        case IDCANCEL: return "Cancel";
        case IDABORT: return "Abort";
        case IDRETRY: return "Retry";
        case IDIGNORE: return "Ignore";
        case IDYES: return "Yes";
        case IDNO: return "No";
        default: return "?";
    }
}

}  // namespace ui
