#pragma once
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

// The dialog layer's texts are Latin-1 bytes with CR LF line breaks; Qt's are
// Unicode with LF. These convert at the edge.
namespace gui {

QString toQt(std::string_view latin1);
std::string fromQt(const QString& text);
// Multi-line texts: CR LF <-> LF.
QString toQtLines(std::string_view latin1);
std::string fromQtLines(const QString& text);
// A label's text with its mnemonic marker removed ("&Port" -> "Port", "&&" -> "&").
QString withoutMnemonic(const QString& text);
// File dialog filters from "Text|*.ext|All Files (*.*)|*.*||": one entry per
// pair, "Description (patterns)", "*.*" read as every file.
QStringList nameFilters(std::string_view filter);

}  // namespace gui
