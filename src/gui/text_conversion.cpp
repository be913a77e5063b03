/*
 * Free functions at the edge between the dialog layer and Qt: byte and QString conversion,
 * line-break translation, mnemonic removal and building file-dialog filters.
 */
#include "gui/text_conversion.h"

#include <QRegularExpression>

#include "ui/file_filter.h"

namespace gui {

QString toQt(std::string_view latin1) { return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())); }

// toLatin1 turns characters outside Latin-1 into '?'.
std::string fromQt(const QString& text) { return text.toLatin1().toStdString(); }

QString toQtLines(std::string_view latin1) {
    QString s = toQt(latin1);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

std::string fromQtLines(const QString& text) {
    QString s = text;
    // Line breaks are normalized first, so an existing CR LF becomes one CR LF and not CR CR LF.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return fromQt(s);
}

QString withoutMnemonic(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            // A lone '&' is dropped, including one at the very end.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

QStringList nameFilters(std::string_view filter) {
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList out;
    for (const ui::FileFilter& f : ui::FileFilter::Parse(filter)) {
        QStringList patterns;
        // For example, "All Files (*.*)|*.*" gives the pattern "*". Its description loses the
        // trailing "(*.*)", and the entry becomes "All Files (*)".
        for (const std::string& p : f.patterns) patterns << (p == "*.*" ? QStringLiteral("*") : toQt(p));
        // The description usually names its patterns already; Qt reads the
        // last parenthesised group as the patterns, so put the real ones there.
        QString description = toQt(f.description);
        description.remove(trailingPatterns);
        // A description that was nothing but a parenthesised group falls back to the pattern list.
        if (description.isEmpty()) description = patterns.join(QLatin1Char(' '));
        out << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

}  // namespace gui
