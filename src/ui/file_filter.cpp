/*
 * Parses the platform's '|'-separated filter string into description and pattern entries, and adds
 * a default extension to a chosen path whose name has none.
 */
#include "ui/file_filter.h"

namespace ui {
namespace {
// Empty pieces are kept, including one after a trailing separator: "a||" gives "a", "", "".
std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = s.find(sep, start);
        parts.emplace_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

std::string Trim(std::string_view s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}
}  // namespace

std::vector<FileFilter> FileFilter::Parse(std::string_view filter) {
    std::vector<FileFilter> out;
    auto parts = Split(filter, '|');
    // Pieces pair up two at a time; an odd last piece is ignored. "Text|*.txt||" gives the pair
    // ("Text", "*.txt"), then an empty pair that ends parsing.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        // Entries after the first empty pair are never read.
        if (parts[i].empty() && parts[i + 1].empty()) break;  // the closing "||"
        FileFilter f;
        f.description = parts[i];
        for (auto& p : Split(parts[i + 1], ';'))
            if (auto t = Trim(p); !t.empty()) f.patterns.push_back(t);
        if (!f.patterns.empty()) out.push_back(std::move(f));
    }
    return out;
}

std::string FileFilter::WithDefaultExtension(std::string_view path, std::string_view extension) {
    std::string out(path);
    if (out.empty() || extension.empty()) return out;
    // Only '/' separates path components.
    std::size_t slash = out.find_last_of('/');
    std::string_view name = std::string_view(out).substr(slash == std::string::npos ? 0 : slash + 1);
    // Any dot, even a leading one, counts as an extension; a path ending in '/' is left unchanged.
    // "out/report" with "txt" gives "out/report.txt".
    if (name.empty() || name.find('.') != std::string_view::npos) return out;
    out += '.';
    out += extension;
    return out;
}

}  // namespace ui
