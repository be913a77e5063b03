#include "gui/screenshotter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QPixmap>
#include <stdexcept>

#include "app/main_window.h"
#include "app/page_set.h"
#include "gui/qt_front_end.h"
#include "gui/text_conversion.h"
#include "ui/template_registry.h"

namespace gui {
namespace {
QString fileNamePart(const std::string& text) {
    QString s = toQt(text).toLower();
    s.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    return s;
}

void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}
}  // namespace

Screenshotter::Screenshotter(QtFrontEnd& frontEnd, QString directory)
    : m_frontEnd(frontEnd), m_directory(std::move(directory)) {}

void Screenshotter::save(QWidget* window, const QString& name) {
    settle();
    const QString path = QDir(m_directory).filePath(name);
    if (!window || !window->grab().save(path, "PNG"))
        throw std::runtime_error("cannot write " + QFile::encodeName(path).toStdString());
    m_written << path;
}

QStringList Screenshotter::run(app::PageSet& pages) {
    if (!QDir().mkpath(m_directory)) throw std::runtime_error("cannot create " + QFile::encodeName(m_directory).toStdString());
    m_written.clear();
    {
        app::MainWindow window(pages.Tabs());
        window.Create();
        window.ShowWindow(true);
        for (int i = 0; i < static_cast<int>(pages.Tabs().size()); ++i) {
            window.SelectItem(app::MainWindow::IDC_TAB, i);
            save(m_frontEnd.windowOf(window),
                 QStringLiteral("tab-%1-%2.png").arg(i, 2, 10, QLatin1Char('0')).arg(fileNamePart(pages.Tabs()[i]->GetProductName())));
        }
        window.DestroyWindow();
    }
    for (const ui::DialogTemplate* tpl : ui::TemplateRegistry::All()) {
        // The main window is the tabs above; an empty template (a page not
        // built yet) has nothing to show.
        if (tpl->id == app::MainWindow::kTemplateId || tpl->controls.empty()) continue;
        ui::Dialog dialog(tpl->id);
        dialog.Create();
        dialog.ShowWindow(true);
        save(m_frontEnd.windowOf(dialog), QStringLiteral("dialog-%1.png").arg(tpl->id));
        dialog.DestroyWindow();
    }
    return m_written;
}

}  // namespace gui
