#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

class QWidget;

namespace app {
class PageSet;
}

namespace gui {

class QtFrontEnd;

// Renders the main window once per tab and every registered dialog template
// to PNG files, for looking at the program without a screen.
class Screenshotter {
public:
    Screenshotter(QtFrontEnd& frontEnd, QString directory);

    // Writes tab-NN-<name>.png and dialog-<id>.png; returns the files
    // written. Throws std::runtime_error when a file cannot be written.
    QStringList run(app::PageSet& pages);

private:
    void save(QWidget* window, const QString& name);

    QtFrontEnd& m_frontEnd;
    QString m_directory;
    QStringList m_written;
};

}  // namespace gui
