#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

class QWidget;
class CDialogProduct;

namespace app {
class PageSet;
}

namespace gui {

class QtFrontEnd;

// Renders the program as a user sees it to PNG files, for looking at it
// without a screen: the main window once per tab, each device page again
// after a read against its virtual product (where one is served), the first
// message box that comes up, the protocol monitor with the frames of those
// reads, the comparison with a file, and every other dialog.
class Screenshotter {
public:
    Screenshotter(QtFrontEnd& frontEnd, QString directory);

    // Writes tab-NN-<tab>.png, tab-NN-<tab>-after-read.png,
    // message-box-<caption>.png, protocol-monitor.png and
    // dialog-<caption>.png; returns the files
    // written. Throws std::runtime_error when a file cannot be written.
    QStringList run(app::PageSet& pages);

private:
    void save(QWidget* window, const QString& name);
    // The page's Read against its virtual product; false when none serves it.
    bool readFromTwin(CDialogProduct& page);
    // The page with its context menu open, and its comparison with a file
    // of its own after two of its fields changed: compare-menu.png and
    // dialog-compare-with-file.png. False when the page has no such menu.
    bool shootComparison(QWidget* window, CDialogProduct& page);
    // What a dialog's picture is called: its caption, else the page whose
    // template it is, else its number.
    static QString dialogName(int templateId, const app::PageSet& pages);

    QtFrontEnd& m_frontEnd;
    QString m_directory;
    QStringList m_written;
    bool m_boxShot = false;
    bool m_declineQuestions = false;
};

}  // namespace gui
