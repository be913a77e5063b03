#pragma once
#include <string>
#include <utility>

// The program's own exception: one text the user can read, and nothing else.
// Thrown by value, caught by reference.
class JException {
public:
    explicit JException(std::string text) : m_strText(std::move(text)) {}
    virtual ~JException() = default;
    JException(const JException&) = default;
    JException& operator=(const JException&) = default;

    std::string GetText() const { return m_strText; }

private:
    std::string m_strText;
};
