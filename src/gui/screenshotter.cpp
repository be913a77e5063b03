/*
 * Drives the program without a user and writes PNG pictures of its windows into one directory,
 * recording each path in m_written. run creates the directory and installs a message-box answerer
 * that pictures the first box and then answers it. It then walks the main window's tabs, reading
 * each device page through a matching virtual port, and pictures one comparison with a file. If no
 * box has appeared by then, it forces a declined Write, then pictures the protocol monitor and
 * every remaining dialog template. The answerer lambda and run share m_boxShot and
 * m_declineQuestions. Any file that cannot be written ends the run with std::runtime_error.
 */
#include "gui/screenshotter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QPainter>
#include <QPixmap>
#include <set>
#include <vector>
#include <stdexcept>

#include "app/main_window.h"
#include "app/page_set.h"
#include "framework/bound_value.h"
#include "framework/dialog_p_vk.h"
#include "framework/registry_value.h"
#include "platform/virtual_port_registry.h"
#include "compare/compare_with_file_dlg.h"
#include "compare/page_file_comparer.h"
#include "gui/context_menu.h"
#include "gui/dialog_view.h"
#include "gui/protocol_monitor_window.h"
#include "gui/qt_front_end.h"
#include "gui/text_conversion.h"
#include "ui/edit.h"
#include "ui/template_registry.h"

namespace gui {
namespace {
// The text is lower-cased and every run of characters outside a-z and 0-9 becomes one hyphen, so
// "COM Port 1" gives "com-port-1", and "(x)" gives "-x-".
QString fileNamePart(const std::string& text) {
    QString s = toQt(text).toLower();
    s.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    return s;
}

// Lets pending paint and layout events, and the events those post, run before a grab, so a window
// that was just shown or changed is pictured as drawn.
void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}
}  // namespace

Screenshotter::Screenshotter(QtFrontEnd& frontEnd, QString directory)
    : m_frontEnd(frontEnd), m_directory(std::move(directory)) {}

// A null window is treated like a failed write: it throws rather than being skipped. The path is
// recorded only after the PNG is on disk.
void Screenshotter::save(QWidget* window, const QString& name) {
    settle();
    const QString path = QDir(m_directory).filePath(name);
    if (!window || !window->grab().save(path, "PNG"))
        throw std::runtime_error("cannot write " + QFile::encodeName(path).toStdString());
    m_written << path;
}

// Only a CDialogP_VK page can read. The live ports are searched for the one named "Virtual " plus
// the page's product name. True means such a port was found and ReadProduct was called; the
// outcome of the read itself is not looked at.
bool Screenshotter::readFromTwin(CDialogProduct& page) {
    auto* device = dynamic_cast<CDialogP_VK*>(&page);
    if (!device) return false;
    for (const platform::VirtualPort& port : platform::VirtualPortRegistry::live()) {
        if (port.name != "Virtual " + page.GetProductName()) continue;
        // The port number is stored before ReadProduct so the read goes through that port.
        CRegistryValue("LocalPortDw", CRegistryValue::Type::Dword).WriteDword(port.number);
        device->ReadProduct();
        return true;
    }
    return false;
}

bool Screenshotter::shootComparison(QWidget* window, CDialogProduct& page) {
    auto* device = dynamic_cast<CDialogP_VK*>(&page);
    DialogView* view = m_frontEnd.viewOf(page);
    // A menu is built only for a device page that has a view; without one of these, or without a
    // window, nothing is pictured.
    std::unique_ptr<QMenu> menu = device && view ? ContextMenu::build(page, nullptr) : nullptr;
    if (!menu || !window) return false;
    std::vector<ui::Edit*> fields;
    // The first two enabled edit controls in registration order are kept. With fewer than two,
    // this returns false before anything is shown or written.
    for (const auto& [id, control] : page.GetRegisteredControls())
        if (auto* edit = dynamic_cast<ui::Edit*>(control); edit && edit->IsWindowEnabled() && fields.size() < 2)
            fields.push_back(edit);
    if (fields.size() < 2) return false;
    // The menu is a window of its own: painted onto the page where a
    // right-click below the page's middle would open it.
    const QPoint at = view->mapTo(window, QPoint(view->width() / 2, view->height() * 2 / 3));
    menu->popup(window->mapToGlobal(at));
    settle();
    QPixmap picture = window->grab();
    {
        // The painter lives in its own block, so it has finished with the pixmap before save reads
        // it.
        QPainter painter(&picture);
        painter.drawPixmap(at, menu->grab());
    }
    // The menu is closed once grabbed, so it is no longer open while the comparison dialog is
    // shown and grabbed.
    menu->hide();
    const QString path = QDir(m_directory).filePath(QStringLiteral("compare-menu.png"));
    // Each failure after this point returns false with compare-menu.png already written and
    // recorded.
    if (!picture.save(path, "PNG")) throw std::runtime_error("cannot write " + QFile::encodeName(path).toStdString());
    m_written << path;

    // The page as read, saved; then two of its fields changed on the page.
    const QString file = QDir(m_directory).filePath(QStringLiteral("compare.") + toQt(page.GetFileExtension()));
    {
        // The object is scoped to the SaveSettings call alone. An empty result from SaveSettings
        // counts as a failed save.
        const CDialogProduct::FileTitleHold keepTitle;
        if (device->SaveSettings(fromQt(file)).empty()) return false;
    }
    // Changing two fields after the save makes the page differ from the saved file, unless a field
    // already held that text.
    fields[0]->SetWindowText("112");
    fields[1]->SetWindowText("7");
    // The file is deleted whether or not the comparison succeeded. Only its name is handed to the
    // dialog below.
    auto differences = compare::PageFileComparer::Compare(*device, fromQt(file));
    QFile::remove(file);
    if (!differences) return false;
    CompareWithFileDlg dialog;
    dialog.SetComparison(page.GetProductName(), fromQt(file), std::move(*differences));
    // The dialog is created over the page, shown, pictured and destroyed, all within this call.
    dialog.Create(&page);
    dialog.ShowWindow(true);
    save(m_frontEnd.windowOf(dialog), QStringLiteral("dialog-compare-with-file.png"));
    dialog.DestroyWindow();
    return true;
}

// For example, a template captioned "Port Settings" gives "port-settings". A template without a
// caption that belongs to the new-product page takes that page's product name. Any other template
// gives its number, such as "42".
QString Screenshotter::dialogName(int templateId, const app::PageSet& pages) {
    const ui::DialogTemplate* tpl = ui::TemplateRegistry::Find(templateId);
    if (tpl && !tpl->caption.empty()) return fileNamePart(tpl->caption);
    if (pages.NewProduct().GetTemplateId() == templateId) return fileNamePart(pages.NewProduct().GetProductName());
    return QString::number(templateId);
}

QStringList Screenshotter::run(app::PageSet& pages) {
    // mkpath also succeeds when the directory already exists.
    if (!QDir().mkpath(m_directory)) throw std::runtime_error("cannot create " + QFile::encodeName(m_directory).toStdString());
    // Resetting these lets a second run list only its own files and picture a message box again.
    m_written.clear();
    m_boxShot = false;
    // Questions are answered Yes, so a read goes ahead; the first box that
    // comes up is pictured as the user would see it.
    m_frontEnd.setMessageBoxAnswerer([this](QMessageBox& box, const ui::MessageBoxRequest& request) {
        if (!m_boxShot) {
            m_boxShot = true;
            save(&box, QStringLiteral("message-box-%1.png").arg(fileNamePart(request.text.substr(0, 40))));
        }
        return m_declineQuestions ? request.Negative() : request.Affirmative();
    });
    // The destructor removes the answerer when run ends, whether by return or by an exception from
    // save.
    struct Restore {
        QtFrontEnd& frontEnd;
        ~Restore() { frontEnd.setMessageBoxAnswerer({}); }
    } restore{m_frontEnd};
    {
        // The reads below pass through the protocol monitor.
        ProtocolMonitorWindow monitor;
        monitor.show();
        app::MainWindow window(pages.Tabs());
        window.Create();
        window.ShowWindow(true);
        CDialogP_VK* firstRead = nullptr;
        std::vector<int> readTabs;
        for (int i = 0; i < static_cast<int>(pages.Tabs().size()); ++i) {
            CDialogProduct& page = *pages.Tabs()[i];
            // For example, tab 3 with product "My Device" gives "tab-03-my-device": the index is
            // padded to two digits with zeros.
            const QString name =
                QStringLiteral("tab-%1-%2").arg(i, 2, 10, QLatin1Char('0')).arg(fileNamePart(page.GetProductName()));
            // The tab is selected first, so the grab shows that page.
            window.SelectItem(app::MainWindow::IDC_TAB, i);
            save(m_frontEnd.windowOf(window), name + QStringLiteral(".png"));
            if (readFromTwin(page)) {
                save(m_frontEnd.windowOf(window), name + QStringLiteral("-after-read.png"));
                if (!firstRead) firstRead = dynamic_cast<CDialogP_VK*>(&page);
                readTabs.push_back(i);
            }
        }
        // Only tabs whose read went ahead are tried, in tab order. The first comparison that
        // succeeds ends the loop, so at most one is pictured.
        for (int i : readTabs) {
            window.SelectItem(app::MainWindow::IDC_TAB, i);
            if (shootComparison(m_frontEnd.windowOf(window), *pages.Tabs()[i])) break;
        }
        // Reads that went well asked nothing: the Write's question is the box
        // then, declined.
        if (!m_boxShot && firstRead) {
            // The flag is set only around WriteProduct, so that Write's question is the one
            // declined.
            m_declineQuestions = true;
            firstRead->WriteProduct();
            m_declineQuestions = false;
        }
        monitor.Drain();
        save(&monitor, QStringLiteral("protocol-monitor.png"));
        // The main window is destroyed here, and the monitor goes with the end of this block,
        // before the other dialogs are opened.
        window.DestroyWindow();
    }
    std::set<QString> dialogNames;
    std::set<int> tabTemplates;
    // Every tab's template is collected so that the loop below skips the pages already pictured.
    for (const CDialogProduct* page : pages.Tabs()) tabTemplates.insert(page->GetTemplateId());
    for (const ui::DialogTemplate* tpl : ui::TemplateRegistry::All()) {
        // The main window and the pages are the tabs above; an empty template
        // has nothing to show.
        if (tpl->id == app::MainWindow::kTemplateId || tabTemplates.count(tpl->id) || tpl->controls.empty()) continue;
        // The comparison is pictured with its rows above.
        if (tpl->id == CompareWithFileDlg::IDD) continue;
        ui::Dialog dialog(tpl->id);
        dialog.Create();
        dialog.ShowWindow(true);
        QString name = dialogName(tpl->id, pages);
        // A repeated caption keeps the first picture's plain name. Later ones get their number
        // appended, such as "settings-120".
        if (!dialogNames.insert(name).second) name += QStringLiteral("-%1").arg(tpl->id);  // two of one caption
        save(m_frontEnd.windowOf(dialog), QStringLiteral("dialog-%1.png").arg(name));
        dialog.DestroyWindow();
    }
    // The paths are listed in the order they were written.
    return m_written;
}

}  // namespace gui
