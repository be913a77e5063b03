/*
 * Drives the Qt front end in both directions: input on the real widgets must reach the ui::Dialog
 * model and its notifications, and model calls must reach the widgets. RecordingDialog builds
 * controls of every kind from one template and logs each notification, which the fixture's saw()
 * searches; widget() finds the Qt widget behind a control id through the front end's view of the
 * dialog. Further tests cover message boxes and timers answered through Qt, file filter
 * translation, tab switching in the main window, a page's child window while the main window is
 * disabled, the program's run loop with its Help menu, and the screenshot mode's files. The
 * fixture installs the front end in SetUp and removes it in TearDown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/main_window.h"
#include "app/page_set.h"
#include "app/placeholder_page.h"
#include "gui/dialog_view.h"
#include "gui/program.h"
#include "gui/qt_front_end.h"
#include "gui/text_conversion.h"
#include "platform/version.h"
#include "support/temp_dir.h"
#include "ui/c_static_led.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/list_view.h"
#include "ui/progress_bar.h"
#include "ui/requests.h"

namespace {

using ui::Kind;
namespace St = ui::Style;

// Control ids shared by the template and by the widget lookups in the tests.
enum Id { kEdit = 10, kCombo = 11, kCheck = 12, kRadioA = 13, kRadioB = 14, kButton = 15, kList = 16,
          kProgress = 17, kLed = 18, kLabel = 19, kEditable = 20 };

// Group styles split the controls: the edit, the check box, kRadioA and the push button each start
// a group, so kRadioA and kRadioB form one radio group apart from the check box. The second combo
// box has no DropDownList style, which is why the test finds it editable.
ui::DialogTemplate everyKind() {
    return ui::DialogTemplate{
        9501,
        "Every kind",
        220,
        150,
        {
            {Kind::GroupBox, ui::IDC_STATIC, "Line", 4, 4, 212, 60, St::Group},
            {Kind::StaticText, kLabel, "&Name", 10, 16, 40, 8},
            {Kind::Edit, kEdit, "", 54, 14, 80, 12, St::TabStop | St::Group},
            {Kind::ComboBox, kCombo, "", 140, 14, 70, 60, St::TabStop | St::DropDownList, {"9600", "19200", "115200"}},
            {Kind::CheckBox, kCheck, "&Hotline", 10, 32, 60, 10, St::TabStop | St::Group},
            {Kind::RadioButton, kRadioA, "NO", 80, 32, 30, 10, St::TabStop | St::Group},
            {Kind::RadioButton, kRadioB, "NC", 115, 32, 30, 10},
            {Kind::ComboBox, kEditable, "", 140, 32, 70, 60, St::TabStop},
            {Kind::PushButton, kButton, "&Read", 10, 46, 50, 14, St::TabStop | St::Group},
            {Kind::StatusLed, kLed, "", 66, 48, 10, 10},
            {Kind::ListView, kList, "", 4, 70, 212, 50, St::TabStop | St::FullRowSelect | St::SingleSel},
            {Kind::ProgressBar, kProgress, "", 4, 126, 212, 10},
        }};
}

// Records what reaches the dialog.
class RecordingDialog : public ui::Dialog {
public:
    RecordingDialog() : ui::Dialog(everyKind()) {}
    std::vector<std::pair<int, ui::Notify>> seen;

protected:
    // Runs at creation, so the list already has two columns and two rows, and the edit its
    // five-character limit, before any test touches the widgets.
    bool OnInitDialog() override {
        auto& list = Item<ui::ListView>(kList);
        list.InsertColumn(0, "Message", 120);
        list.InsertColumn(1, "Length", 60);
        list.InsertItem(0, "Welcome");
        list.InsertItem(1, "Floor 1");
        Item<ui::Edit>(kEdit).SetLimitText(5);
        return true;
    }
    // Keeps every notification in arrival order, duplicates included, whatever its id.
    void OnNotify(const ui::Notification& n) override { seen.emplace_back(n.id, n.code); }
};

class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override { ui::FrontEnd::install(&frontEnd); }
    void TearDown() override { ui::FrontEnd::install(nullptr); }

    // Null when the dialog has no view (not created, or destroyed) or when the widget behind the
    // id is not a W, so callers can assert before using it.
    template <class W>
    W* widget(ui::Dialog& d, int id) {
        gui::DialogView* view = frontEnd.viewOf(d);
        return view ? qobject_cast<W*>(view->widgetOf(id)) : nullptr;
    }
    // True if any logged notification has both this id and this code; order and repeats are
    // ignored.
    static bool saw(const RecordingDialog& d, int id, ui::Notify code) {
        for (auto& [i, c] : d.seen)
            if (i == id && c == code) return true;
        return false;
    }
    // One synchronous KeyPress per character, carrying the character as its text with Key_unknown,
    // so the widget takes it as typed input; no key release is sent.
    static void type(QWidget* w, const QString& text) {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &press);
        }
    }

    testsupport::ScopedConfigHome config;
    gui::QtFrontEnd frontEnd;
};

TEST_F(FrontEndTest, UserInputReachesTheModel) {
    RecordingDialog d;
    d.Create();
    d.ShowWindow(true);

    auto* edit = widget<QLineEdit>(d, kEdit);
    ASSERT_NE(edit, nullptr);
    type(edit, QStringLiteral("Lift 3 car"));  // the model's limit keeps five characters
    // "L", "i", "f", "t" and the space are the five kept; the widget shows the same cut text as
    // the model.
    EXPECT_EQ(d.GetDlgItemText(kEdit), "Lift ");
    EXPECT_EQ(edit->text(), QStringLiteral("Lift "));
    EXPECT_TRUE(saw(d, kEdit, ui::Notify::TextChanged));

    auto* check = widget<QCheckBox>(d, kCheck);
    ASSERT_NE(check, nullptr);
    // A click toggles the unchecked box, and the model reports it as 1.
    check->click();
    EXPECT_EQ(d.IsDlgButtonChecked(kCheck), 1);
    EXPECT_TRUE(saw(d, kCheck, ui::Notify::Clicked));

    // Radio buttons follow the model's group, not Qt's parent grouping.
    widget<QRadioButton>(d, kRadioA)->click();
    widget<QRadioButton>(d, kRadioB)->click();
    // Clicking kRadioB clears kRadioA through the model's group, as checked on the next line.
    EXPECT_EQ(d.GetCheckedRadioButton(kRadioA, kRadioB), kRadioB);
    EXPECT_FALSE(widget<QRadioButton>(d, kRadioA)->isChecked());
    EXPECT_TRUE(check->isChecked());  // another group

    widget<QPushButton>(d, kButton)->click();
    EXPECT_TRUE(saw(d, kButton, ui::Notify::Clicked));

    auto* combo = widget<QComboBox>(d, kCombo);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    // The signal a user's pick sends; the model ends at selection 2 with a SelChange notification.
    emit combo->activated(2);
    EXPECT_EQ(d.Item<ui::ComboBox>(kCombo).GetCurSel(), 2);
    EXPECT_TRUE(saw(d, kCombo, ui::Notify::SelChange));

    auto* editable = widget<QComboBox>(d, kEditable);
    ASSERT_TRUE(editable && editable->isEditable());
    // Typing into the editable combo's line edit reaches the model's text.
    type(editable->lineEdit(), QStringLiteral("COM7"));
    EXPECT_EQ(d.GetDlgItemText(kEditable), "COM7");

    auto* list = widget<QTreeWidget>(d, kList);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Making row 1 current is enough for the model to select item 1 and notify ItemChanged.
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_TRUE(d.Item<ui::ListView>(kList).IsItemSelected(1));
    EXPECT_TRUE(saw(d, kList, ui::Notify::ItemChanged));

    // A disabled control takes nothing, whatever the widget would do.
    d.EnableDlgItem(kCheck, false);
    EXPECT_FALSE(check->isEnabled());
}

TEST_F(FrontEndTest, ModelChangesReachTheWidgets) {
    RecordingDialog d;
    d.Create();
    d.ShowWindow(true);

    d.SetDlgItemText(kEdit, "Floor \xE9");  // Latin-1, longer than the typing limit
    // The Latin-1 byte arrives as U+00E9, and all seven characters are shown although typing is
    // held to five.
    EXPECT_EQ(widget<QLineEdit>(d, kEdit)->text(), QString::fromUtf8("Floor \u00e9"));
    d.Item<ui::ComboBox>(kCombo).SetCurSel(1);
    EXPECT_EQ(widget<QComboBox>(d, kCombo)->currentIndex(), 1);
    d.CheckRadioButton(kRadioA, kRadioB, kRadioA);
    EXPECT_TRUE(widget<QRadioButton>(d, kRadioA)->isChecked());
    auto& bar = d.Item<ui::ProgressBar>(kProgress);
    bar.SetRange(0, 8);
    bar.SetPos(3);
    EXPECT_EQ(widget<QProgressBar>(d, kProgress)->value(), 3);
    bar.SetRange(0, 0);  // no controls: an empty bar, not a busy one
    // Qt draws a busy indicator when minimum and maximum are equal at zero; a strictly smaller
    // minimum rules that out.
    EXPECT_LT(widget<QProgressBar>(d, kProgress)->minimum(), widget<QProgressBar>(d, kProgress)->maximum());
    auto& list = d.Item<ui::ListView>(kList);
    list.InsertItem(2, "Floor 2");
    list.SetItemText(2, 1, "3.2 s");
    EXPECT_EQ(widget<QTreeWidget>(d, kList)->topLevelItem(2)->text(1), QStringLiteral("3.2 s"));
    // With a picture list every row keeps the picture's room, so the first column's texts line up.
    list.SetImageList({.resource = "no pictures", .width = 16, .height = 16});
    // Row 2 was inserted before the image list was set, yet it carries a 16 by 16 icon, so setting
    // the list reaches existing rows.
    EXPECT_EQ(widget<QTreeWidget>(d, kList)->topLevelItem(2)->icon(0).availableSizes(), QList<QSize>{QSize(16, 16)});
    d.Item<CStaticLED>(kLed).SetState(2);
    // Any picture is enough here; which one state 2 shows is not checked.
    EXPECT_FALSE(widget<QLabel>(d, kLed)->pixmap().isNull());
    d.ShowDlgItem(kButton, false);
    EXPECT_TRUE(widget<QPushButton>(d, kButton)->isHidden());
    // A mnemonic label moves the focus to the field after it.
    EXPECT_EQ(widget<QLabel>(d, kLabel)->buddy(), widget<QLineEdit>(d, kEdit));

    d.DestroyWindow();
    // After DestroyWindow the front end no longer has a view for the dialog.
    EXPECT_EQ(frontEnd.viewOf(d), nullptr);
}

TEST_F(FrontEndTest, RequestsAreAnsweredWithQt) {
    // A question box: its icon and default button, then the user's "No".
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultText;
    // Queued with zero delay, this runs inside the message box's own loop, because MessageBox
    // blocks until answered; clicking No ends that loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        // The box may have no default button, so a missing one leaves the text empty.
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        box->button(QMessageBox::No)->click();
    });
    int answer = ui::MessageBox("Write the configuration?", "Corno", ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2);
    EXPECT_EQ(answer, ui::IDNO);
    EXPECT_EQ(icon, QMessageBox::Question);
    // The button text may carry an '&' mnemonic, so it is stripped before comparing.
    EXPECT_EQ(gui::withoutMnemonic(defaultText), QStringLiteral("No"));

    // A one-shot timer fires through Qt's loop (the dialog forgets it then).
    RecordingDialog d;
    d.Create();
    d.SetTimer(7, 5);
    QEventLoop loop;
    QTimer slice;
    QObject::connect(&slice, &QTimer::timeout, &loop, &QEventLoop::quit);
    slice.start(20);
    // Each exec runs Qt's loop for one 20 ms slice; the loop stops as soon as timer 7 is gone, or
    // after 250 slices, about five seconds.
    for (int i = 0; i < 250 && d.HasTimer(7); ++i) loop.exec();
    EXPECT_FALSE(d.HasTimer(7));
}

TEST(FileFilterTest, FiltersBecomeQtNameFilters) {
    // Description and pattern pairs end at "||"; "*.*" becomes "*", and a description that already
    // lists its pattern is kept as written.
    EXPECT_EQ(gui::nameFilters("Vokara Corno files (*.vco)|*.vco|All Files (*.*)|*.*||"),
              (QStringList{QStringLiteral("Vokara Corno files (*.vco)"), QStringLiteral("All Files (*)")}));
    // Patterns separated by ';' are joined with spaces and appended in brackets to a description
    // that has none.
    EXPECT_EQ(gui::nameFilters("Sounds|*.wav;*.qvw||"), QStringList{QStringLiteral("Sounds (*.wav *.qvw)")});
}

TEST_F(FrontEndTest, CtrlTabOnAPageWidgetSwitchesTheTab) {
    std::vector<std::unique_ptr<app::PlaceholderPage>> owned;
    std::vector<CDialogProduct*> pages;
    for (int i = 0; i < 3; ++i) {
        // Template ids 9510 to 9512 are distinct; the names "Page 0" to "Page 2" become the tab
        // texts.
        owned.push_back(std::make_unique<app::PlaceholderPage>(9510 + i, "Page " + std::to_string(i)));
        pages.push_back(owned.back().get());
    }
    app::MainWindow w(pages);
    w.Create();
    w.ShowWindow(true);
    auto* tabs = qobject_cast<QTabWidget*>(frontEnd.viewOf(w)->widgetOf(app::MainWindow::IDC_TAB));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Page 2"));

    // A click on a tab goes through the model.
    tabs->setCurrentIndex(2);
    EXPECT_EQ(w.GetCurrentIndex(), 2);
    EXPECT_TRUE(pages[2]->IsWindowVisible());
    // Only the current page's view is shown; the first page's view is hidden.
    EXPECT_FALSE(frontEnd.viewOf(*pages[2])->isHidden());
    EXPECT_TRUE(frontEnd.viewOf(*pages[0])->isHidden());

    // Ctrl+Tab pressed on the page wraps to the first tab.
    QApplication::setActiveWindow(frontEnd.windowOf(w));
    frontEnd.viewOf(*pages[2])->setFocusPolicy(Qt::StrongFocus);
    frontEnd.viewOf(*pages[2])->setFocus();
    QKeyEvent ctrlTab(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    // Sent to whatever widget has the focus, or to the main window if none does; from tab 2 of 3
    // it wraps to tab 0.
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : frontEnd.windowOf(w), &ctrlTab);
    EXPECT_EQ(w.GetCurrentIndex(), 0);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(frontEnd.windowOf(w)->windowTitle(), QStringLiteral("Vokara Pro v" VOKARA_VERSION "  Released: " VOKARA_RELEASED " "));
}

TEST_F(FrontEndTest, APagesOwnWindowStaysUsableWhileTheMainWindowIsDisabled) {
    app::PlaceholderPage page(9520, "Page");
    app::MainWindow w({&page});
    w.Create();
    w.ShowWindow(true);
    // A page's child dialog shown over the window, as the Corno page shows its SMS page.
    RecordingDialog child;
    // Created with the page as its parent, yet it gets its own top-level window, checked below.
    child.Create(&page);
    child.ShowWindow(true);
    // Disabling the main window leaves the child's window and its button enabled and clickable.
    w.EnableWindow(false);
    EXPECT_FALSE(frontEnd.viewOf(w)->isEnabled());
    QWidget* childWindow = frontEnd.windowOf(child);
    ASSERT_NE(childWindow, nullptr);
    EXPECT_NE(childWindow, frontEnd.windowOf(w));
    EXPECT_TRUE(childWindow->isVisible());
    EXPECT_TRUE(widget<QPushButton>(child, kButton)->isEnabled());
    widget<QPushButton>(child, kButton)->click();
    EXPECT_TRUE(saw(child, kButton, ui::Notify::Clicked));
    child.EndDialog(ui::IDOK);  // a modeless dialog hides
    EXPECT_FALSE(childWindow->isVisible());
    w.EnableWindow(true);
    EXPECT_TRUE(frontEnd.viewOf(w)->isEnabled());
}

TEST_F(FrontEndTest, TheProgramRunsUntilItsWindowIsClosedAndHelpShowsAbout) {
    QString aboutTitle;
    // Runs inside the program's loop once InitInstance has shown the main window.
    QTimer::singleShot(0, [&] {
        auto* main = qobject_cast<QMainWindow*>(frontEnd.windowOf(*app::MainWindow::Get()));
        ASSERT_NE(main, nullptr);
        // The menu bar's first entry is the Help menu.
        QMenu* help = main->menuBar()->actions().value(0)->menu();
        ASSERT_NE(help, nullptr);
        // The protocol monitor first, About last.
        EXPECT_EQ(help->actions().value(0)->text(), QStringLiteral("&Protocol monitor"));
        help->actions().value(0)->trigger();  // opens beside the main window, not modal
        QWidget* monitor = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowTitle() == QStringLiteral("Protocol monitor") && w->isVisible()) monitor = w;
        ASSERT_NE(monitor, nullptr);
        EXPECT_FALSE(monitor->isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        QAction* aboutEntry = help->actions().value(help->actions().size() - 1);
        EXPECT_EQ(aboutEntry->text(), QStringLiteral("&About VokaraPro..."));
        // Queued before the trigger because the trigger blocks in the About box's modal loop; this
        // runs inside that loop and closes the box.
        QTimer::singleShot(0, [&] {
            QWidget* about = QApplication::activeModalWidget();
            ASSERT_NE(about, nullptr);
            aboutTitle = about->windowTitle();
            about->close();  // the close box ends the About box
        });
        aboutEntry->trigger();  // returns when the About box ends
        // Closing the main window ends the program loop, after which InitInstance returns false.
        main->close();
    });
    app::PageSet pages;
    EXPECT_FALSE(app::Application(pages).InitInstance());
    EXPECT_EQ(aboutTitle, QStringLiteral("About VokaraPro"));
    // Once the program has ended, no main window remains.
    EXPECT_EQ(app::MainWindow::Get(), nullptr);
}

// Files are named after the tab or dialog; each device page is pictured again
// after a read against its virtual product, and one message box is pictured.
TEST(ScreenshotTest, PicturesEveryTabBeforeAndAfterAReadAndOneMessageBox) {
    testsupport::ScopedConfigHome config;
    testsupport::TempDir out;
    std::string dir = out.path().string();
    char arg0[] = "vokarapro";
    char arg1[] = "--screenshot";
    // argc 3 and a null-terminated argv; the output directory is the third argument.
    char* argv[] = {arg0, arg1, dir.data(), nullptr};
    ASSERT_EQ(gui::Program::run(3, argv), 0);
    const QDir written(QString::fromStdString(dir));
    // Sorted by name, so the tab pictures run from tab-00 to tab-10.
    QStringList tabs = written.entryList({QStringLiteral("tab-*.png")}, QDir::Files, QDir::Name);
    const QStringList afterRead = tabs.filter(QStringLiteral("-after-read"));
    // The after-read pictures are set aside, leaving exactly the 11 plain tab pictures; only the
    // Corno one among them is required.
    for (const QString& name : afterRead) tabs.removeAll(name);
    ASSERT_EQ(tabs.size(), 11);
    EXPECT_EQ(tabs.front(), QStringLiteral("tab-00-vokara-alto.png"));
    EXPECT_EQ(tabs.back(), QStringLiteral("tab-10-settings.png"));
    for (const QString& name : tabs + afterRead) {
        QImage image(written.filePath(name));
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        // Every picture must load and be wider than 400 pixels.
        EXPECT_GT(image.width(), 400) << name.toStdString();
    }
    EXPECT_TRUE(afterRead.contains(QStringLiteral("tab-02-vokara-corno-after-read.png"))) << afterRead.join(' ').toStdString();
    EXPECT_EQ(written.entryList({QStringLiteral("message-box-*.png")}, QDir::Files).size(), 1);
    EXPECT_TRUE(written.exists(QStringLiteral("dialog-about-vokarapro.png")));
}

}  // namespace
