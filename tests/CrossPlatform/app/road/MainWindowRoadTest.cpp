// The main window as a teacher meets it: started maximized, a display palette whose every entry can be
// reached, and Help > Check now that says when the check could not be made.
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"

#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "framework/core/logging/CrashReporter.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/update/ZUpdateManager.h"
#include "tests/support/LogCapture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

namespace {

// Opens the menu bar's menu that holds the action and clicks the action, as a person does.
void ClickMenuBarEntry(MainWindow& window, QAction& action)
{
    QMenuBar* bar = window.menuBar();
    ASSERT_NE(bar, nullptr);
    QMenu* menu = nullptr;
    // The match is made on a menu's own entries, so an action inside a submenu leaves the menu
    // null and stops at the assertion below. The loop has no break: if two menus held the action,
    // the later one would be used.
    for (QAction* title : bar->actions()) {
        if (title->menu() && title->menu()->actions().contains(&action))
            menu = title->menu();
    }
    ASSERT_NE(menu, nullptr) << "no menu holds " << action.text().toStdString();
    // The click goes to the title's place inside the bar, which the bar knows by the menu's own
    // action and not by the entry looked for. A fatal assertion here returns from this helper
    // alone, so the callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) << "the menu did not open";
    const QRect place = menu->actionGeometry(&action);
    // An action the menu does not lay out, such as a hidden one, has an empty rectangle; a click
    // at its centre would land on something else.
    ASSERT_FALSE(place.isEmpty()) << action.text().toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, place.center());
}

// Both helpers end in simplified(), so a label and a sentence from a page compare equal when they
// differ in line breaks or runs of spaces.
class MainWindowRoadTest : public RoadPageFixture
{
protected:
    // A menu entry's or a palette entry's text as a page of the documentation names it.
    static QString Plain(QString text)
    {
        // The ampersand marks the shortcut letter: "&Save As..." becomes "Save As" once the dots
        // below are gone too.
        text.remove(QLatin1Char('&'));
        // A long palette label is broken after a hyphen.
        text.remove(QStringLiteral("-\n"));
        // The dots of an entry that opens a dialog come as three full stops, taken off in three
        // turns, or as the one ellipsis character. An empty text ends the loop, since it ends with
        // neither.
        while (text.endsWith(QLatin1Char('.')) || text.endsWith(QChar(0x2026)))
            text.chop(1);
        return text.simplified();
    }
    // A documentation page as words: a web page without its tags and with its entities read.
    static QString DocumentText(const QString& path)
    {
        QFile file(path);
        // A fatal assertion cannot be used in a function that returns a value. A page that cannot
        // be opened is recorded as a failure and read as empty text.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QString text = QString::fromUtf8(file.readAll());
        if (path.endsWith(QStringLiteral(".html"))) {
            // Tags go before the entities are read. The other way round, "&lt;b&gt;" in the text
            // would turn into "<b>" and be removed as a tag.
            text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            // The ampersand is read last, so that nothing is decoded twice: "&amp;lt;" ends as
            // "&lt;" and does not go on to become "<".
            text.replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        }
        return text.simplified();
    }
};

TEST_F(MainWindowRoadTest, StartMaximizedStartsTheWindowOverTheScreensFreeArea)
{
    QScreen* screen = Window()->screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Window()->isVisible());
    // The state is a set of flags, so the one bit is tested; an equality would fail when the
    // window is active or has another state beside it.
    EXPECT_TRUE(Window()->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(Window()->frameGeometry().size(), screen->availableGeometry().size());
}

// Under a display server without a window manager, where nothing but the program itself carries out
// the maximized state (offscreen, the platform maximizes on its own).
TEST_F(MainWindowRoadTest, UnderADisplayStartMaximizedCoversTheScreensFreeArea)
{
    // On another platform the test fails here, so it cannot pass without having exercised the case
    // it is for.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QScreen* screen = Window()->screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    const QRect freeArea = screen->availableGeometry();
    // The wait's result is dropped on purpose: the expectation after it makes the same check and
    // reports both rectangles when it fails.
    static_cast<void>(
        QTest::qWaitFor([this, freeArea] { return Window()->frameGeometry().contains(freeArea); }, 2000));
    EXPECT_TRUE(Window()->frameGeometry().contains(freeArea))
        << "the window at " << Window()->frameGeometry().x() << "," << Window()->frameGeometry().y() << " "
        << Window()->frameGeometry().width() << "x" << Window()->frameGeometry().height()
        << " leaves the free area " << freeArea.width() << "x" << freeArea.height() << " uncovered";
    // Containing the free area would also hold for a window that is too wide, so the width is
    // pinned as well: a free area 1920 wide needs a window exactly 1920 wide.
    EXPECT_EQ(Window()->width(), freeArea.width());
}

// Under a display server: right after File > Open by clicks, the first click on a menu's title opens
// that menu, and the entry clicked in it takes effect (the Journal shows).
TEST_F(MainWindowRoadTest, UnderADisplayTheFirstMenuClickAfterOpenOpensTheMenuAndTakesTheEntry)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    OpenByClicksInTheFileMenu(mSample);
    ASSERT_TRUE(Window()->windowTitle().startsWith(QStringLiteral("Sample.vlm")))
        << qPrintable(Window()->windowTitle());
    QDockWidget* journal = Window()->GetJournalDock();
    ASSERT_NE(journal, nullptr);
    // A Journal that already showed would let the last check pass without the menu click having
    // done anything.
    ASSERT_FALSE(journal->isVisible());
    EXPECT_TRUE(ChooseMenuEntry(*Window(), Action("mActionJournal")));
    EXPECT_TRUE(QTest::qWaitFor([journal] { return journal->isVisible(); }, 2000))
        << "the first menu click after Open did not show the Journal";
    SaveScreenshot(QStringLiteral("road-first-menu-after-open"));
}

TEST_F(MainWindowRoadTest, EveryDisplayPaletteEntryIsReachedAtTheDefaultWindowSize)
{
    // The window leaves its maximized state first, so that the default size is given to a normal
    // window.
    Window()->showNormal();
    Window()->resize(MainWindow::DefaultWidth, MainWindow::DefaultHeight);
    OpenThroughTheFileMenu(mSample);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return CurrentPage() && CurrentPage()->GetDisplayPalette(); }, 2000));
    PageDisplayPalette* palette = CurrentPage()->GetDisplayPalette();
    // The visible region stays empty until the palette is on screen and has its place, which the
    // measurements below depend on.
    ASSERT_TRUE(QTest::qWaitFor([palette] { return !palette->visibleRegion().isEmpty(); }, 2000));
    QScrollArea* area = palette->GetScrollArea();
    ASSERT_NE(area, nullptr);
    // Hidden entries are left out, because the last one of this list has to be an entry that
    // scrolling can bring into view.
    QList<PageDisplayPaletteItemWidgetAction*> shown;
    for (PageDisplayPaletteItemWidgetAction* entry : palette->GetEntries()) {
        if (entry->isVisible())
            shown << entry;
    }
    // The lower bound keeps last() off an empty list and keeps the test from passing on a palette
    // with hardly an entry in it.
    ASSERT_GE(shown.size(), 12);
    QCoreApplication::processEvents();
    SaveScreenshot(QStringLiteral("road-display-palette-top"));
    PageDisplayPaletteItem* last = shown.last()->GetItem();
    ASSERT_NE(last, nullptr);
    // The palette is too short for every entry here: the scroll bar shows, and the wheel over the
    // entries brings the last one into view.
    const auto whole = [last] { return last->visibleRegion().boundingRect().size() == last->size(); };
    // The visible region is clipped by the widgets around the entry, so the entry is whole when
    // the region is as large as the entry itself: one 40 high with 25 rows in view gives a region
    // 25 high. On a screen where the palette fits, no scrolling is asked for.
    if (!whole()) {
        EXPECT_TRUE(area->verticalScrollBar()->isVisible()) << "entries cut off with no scroll bar";
        // The limit of 40 turns ends the loop when the wheel moves nothing; the assertion after it
        // then reports the entry as out of reach.
        for (int turn = 0; turn < 40 && !whole(); ++turn) {
            const QPoint at = area->viewport()->rect().center();
            // An angle delta of 120 is one notch of a common wheel, and the minus sign scrolls
            // down. The event is sent, not posted, so it is handled before this local object goes
            // away.
            QWheelEvent wheel(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(area->viewport(), &wheel);
            QCoreApplication::processEvents();
        }
    }
    ASSERT_TRUE(whole()) << "the last entry cannot be reached whole";
    SaveScreenshot(QStringLiteral("road-display-palette-scrolled"));
    // Every entry lies inside the palette's width: none is cut at its side.
    for (PageDisplayPaletteItemWidgetAction* entry : shown) {
        // The place is taken relative to the palette and not to the scrolled contents, so an entry
        // wider than the view shows up as lying outside.
        const QRect inPalette(entry->GetItem()->mapTo(palette, QPoint()), entry->GetItem()->size());
        EXPECT_GE(inPalette.left(), 0) << entry->text().toStdString();
        // QRect::right() is the last column inside the rectangle, hence the minus one: in a
        // palette 200 wide, an entry that starts at 0 and is 200 wide ends at 199.
        EXPECT_LE(inPalette.right(), palette->width() - 1) << entry->text().toStdString();
    }
    // A double click on the entry it reached adds its display.
    const QList<WorkbookItem*> before = CurrentPage()->GetContentScene()->GetItems();
    // This has to follow the scrolling, since the entry's centre is then in view and can be
    // clicked as a person would.
    DoubleClick(last, last->rect().center());
    EXPECT_EQ(CurrentPage()->GetContentScene()->GetItems().size(), before.size() + 1);
}

TEST_F(MainWindowRoadTest, TheSnapshotButtonsTipIsItsNameAndItsDescriptionGoesToTheStatusBar)
{
    auto* button = Window()->GetMainToolBar()->findChild<QToolButton*>(QStringLiteral("TakeSnapShot"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([button] { return !button->visibleRegion().isEmpty(); }, 2000));
    const QPoint over = button->rect().center();
    QTest::mouseMove(button, over);
    // The help event is what Qt sends after the pointer has rested for a while; sending it
    // directly spares the test that delay.
    QHelpEvent hover(QEvent::ToolTip, over, button->mapToGlobal(over));
    QApplication::sendEvent(button, &hover);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000)) << "no tool tip shows";
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Take Snapshot"));
    // The description is read from the button's status tip, the text Qt passes on to the status
    // bar on hovering, and is kept apart from the short name in the tool tip.
    EXPECT_EQ(button->statusTip(), QStringLiteral("Adds a snapshot of the page to the journal"));
    SaveScreenshot(QStringLiteral("road-snapshot-tip"));
    // The tool tip belongs to the whole application and would otherwise stay up beyond this test.
    QToolTip::hideText();
}

TEST_F(MainWindowRoadTest, PreferencesAreTitledWithoutDotsAndNameOnlyTheToolsThePaletteHolds)
{
    OpenThroughTheFileMenu(mSample);
    PageToolPalette* palette = CurrentPage()->GetToolPalette();
    ASSERT_NE(palette, nullptr);
    QStringList paletteNames;
    // The names are collected before the preferences open, from the buttons the palette shows at
    // that time.
    for (QAbstractButton* tool : palette->findChildren<QAbstractButton*>()) {
        if (tool->isVisible())
            paletteNames << tool->text().simplified();
    }
    QString title;
    QStringList listed;
    // The answer is set before the click that opens the dialog and runs while the dialog is being
    // asked. It fills the two locals by reference, so they have to outlive the click.
    mAsker->AnswerDialog(QStringLiteral("PropertyDialog"), [&](QDialog& dialog) {
        title = dialog.windowTitle();
        dialog.resize(900, 700);
        dialog.show();
        QCoreApplication::processEvents();
        // Asking for the "text" property covers labels, buttons and check boxes without naming
        // their classes; a widget without one gives an invalid value and is skipped. The
        // visibility is taken relative to the dialog, so widgets on a hidden page do not count as
        // listed.
        for (QWidget* widget : dialog.findChildren<QWidget*>()) {
            const QVariant text = widget->property("text");
            if (widget->isVisibleTo(&dialog) && text.isValid() && !text.toString().isEmpty())
                listed << text.toString();
        }
        if (!qEnvironmentVariableIsEmpty("VELMARIN_SCREENSHOT_DIR"))
            dialog.grab().save(
                qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR") + QStringLiteral("/road-preferences.png"));
        return int(QDialog::Rejected);
    });
    QAction* preferences = nullptr;
    // The entry is found by the role Qt gives a preferences action, so neither its text nor its
    // object name matters here.
    for (QAction* action : Window()->findChildren<QAction*>()) {
        if (action->menuRole() == QAction::PreferencesRole)
            preferences = action;
    }
    ASSERT_NE(preferences, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickMenuBarEntry(*Window(), *preferences));
    // The title stays empty if the dialog was never asked for, so this also proves that the answer
    // above ran.
    EXPECT_EQ(title, QStringLiteral("Preferences"));
    // The palette's own names, and no switch of a tool it does not hold.
    EXPECT_TRUE(paletteNames.contains(QStringLiteral("Experiment Data")))
        << paletteNames.join(',').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Experiment Data"))) << listed.join(',').toStdString();
    // A list of strings is searched for an equal entry, not for a part of one: a longer text that
    // mentions the name would not count.
    EXPECT_FALSE(listed.contains(QStringLiteral("Data Summary")));
    EXPECT_FALSE(listed.contains(QStringLiteral("Code Blocks")));
}

TEST_F(MainWindowRoadTest, OpenAndSaveAsStartInTheSaveFolderThePreferencesShow)
{
    // File > Open, cancelled in its dialog; File > Save As of the new experiment, cancelled too.
    mAsker->AnswerFile(QStringLiteral("OpenExperiment"), QString());
    ASSERT_NO_FATAL_FAILURE(ClickMenuBarEntry(*Window(), *Action("mActionOpenExperiment")));
    mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), QString());
    ASSERT_NO_FATAL_FAILURE(ClickMenuBarEntry(*Window(), *Action("mActionSaveAs")));
    const QList<ScriptedAsker::Request> opens = mAsker->RequestsOf(QStringLiteral("OpenExperiment"));
    const QList<ScriptedAsker::Request> saves = mAsker->RequestsOf(QStringLiteral("SaveExperimentAs"));
    // Both lists are read with first() below, so an empty one has to stop the test here.
    ASSERT_EQ(opens.size(), 1);
    ASSERT_EQ(saves.size(), 1);
    // The folders the preferences show.
    QString saveFolder;
    QString openFolder;
    // The two folders are read while the preferences are open, after Open and Save As have run, so
    // they are the settings as they stand at that moment.
    mAsker->AnswerDialog(QStringLiteral("PropertyDialog"), [&](QDialog&) {
        saveFolder = ZSettings().ReadText(QStringLiteral("SaveToFolder"));
        openFolder = ZSettings().ReadText(QStringLiteral("OpenFromFolder"));
        return int(QDialog::Rejected);
    });
    QAction* preferences = nullptr;
    for (QAction* action : Window()->findChildren<QAction*>()) {
        if (action->menuRole() == QAction::PreferencesRole)
            preferences = action;
    }
    ASSERT_NE(preferences, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickMenuBarEntry(*Window(), *preferences));
    // Comparing absolute paths makes a closing slash or a relative spelling of the same folder
    // irrelevant: "/work/lab/" and "/work/lab" are the same.
    const auto same
        = [](const QString& a, const QString& b) { return QDir(a).absolutePath() == QDir(b).absolutePath(); };
    EXPECT_TRUE(same(opens.first().mFile.mStart, saveFolder))
        << opens.first().mFile.mStart.toStdString() << " / " << saveFolder.toStdString();
    EXPECT_TRUE(same(saves.first().mFile.mStart, saveFolder))
        << saves.first().mFile.mStart.toStdString() << " / " << saveFolder.toStdString();
    // With the two comparisons above, this ties the folder for opening to the one where both
    // dialogs started.
    EXPECT_TRUE(same(openFolder, saveFolder));
}

TEST_F(MainWindowRoadTest, PageSwitchesOfTheSampleWriteNothingToItsAbsentInterface)
{
    Window()->show();
    OpenThroughTheFileMenu(mSample);
    QApplication::processEvents();
    ASSERT_GE(Pages().count(), 7) << "the sample experiment did not open";
    WorkBookTabBar* tabs = Pages().GetTabBar();
    ASSERT_NE(tabs, nullptr);
    // The capture begins after the sample has been opened, so what opening it logs is not held
    // against the page switches.
    LogCapture log;
    // The tabs are clicked from the last to the first: with seven pages the indexes run from 6
    // down to 0.
    for (int index = Pages().count() - 1; index >= 0; --index) {
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
        QApplication::processEvents();
        // Without this check a click that missed its tab would switch nothing, log nothing and let
        // the test pass.
        ASSERT_EQ(Pages().currentIndex(), index);
    }
    EXPECT_EQ(log.Count("request 97 out"), 0) << log.Lines().join('\n').toStdString();
    EXPECT_EQ(log.Count("was not written"), 0);
}

// The program started after a crash of the one before: its report waits in the report folder.
class CrashReportRoadTest : public RoadFixture
{
protected:
    void BeforeStartUp() override
    {
        // The reporter is started first and under the same name as the folder is looked up with.
        // The file below needs that folder to exist, because QFile creates files but no
        // directories.
        ASSERT_TRUE(StartCrashReporter(
            QStringLiteral("VelmarinRoad"), QString(), QString(), QString(), false, QString()));
        mReports = QDir(GetCrashReportFolder(QStringLiteral("VelmarinRoad")));
        QFile report(mReports.filePath(QStringLiteral("crash-000000000001-7.crash")));
        // Opening for writing creates the file, and it is closed empty at the end of this method:
        // the question has to come up because the report is there, whatever it holds.
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    }
    // Set in BeforeStartUp and read by the test; until then it would name the current directory.
    QDir mReports;
};

TEST_F(CrashReportRoadTest, TheQuestionNamesTheReportsFolderAndKeepsTheReportWithoutOfferingToSendIt)
{
    mAsker->Answer(QStringLiteral("CrashReports"), ZAskButton::Yes);
    // The requests are fetched anew at each call, because the question arrives while the wait
    // below is running.
    const auto asked = [this] { return mAsker->RequestsOf(QStringLiteral("CrashReports")); };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The question depends on the program's clock, which the test moves by hand: each poll
            // adds 100 ms there, while the 2000 ms limit counts real time.
            mClock->AdvanceMs(100);
            QCoreApplication::processEvents();
            return !asked().isEmpty();
        },
        2000))
        << "no question about the report";
    const ScriptedAsker::Request question = asked().first();
    EXPECT_TRUE(question.mText.contains(QDir::toNativeSeparators(mReports.path())))
        << question.mText.toStdString();
    EXPECT_FALSE(question.mText.contains(QStringLiteral("Send"))) << question.mText.toStdString();
    // Keeping a report shows in its file ending: the same base name is now found as ".kept" and no
    // longer as ".crash".
    EXPECT_TRUE(mReports.exists(QStringLiteral("crash-000000000001-7.kept")));
    EXPECT_FALSE(mReports.exists(QStringLiteral("crash-000000000001-7.crash")));
    EXPECT_FALSE(HasUnsentCrashReports()) << "a kept report would be asked about again";
}

// Each "Menu > Entry" that the README and the What's new page name is an entry of that menu, and
// each quoted name in a sentence about the display or the tool palette is an entry of that palette.
TEST_F(MainWindowRoadTest, TheReadmeAndWhatsNewNameOnlyEntriesTheMenusAndPalettesHold)
{
    OpenThroughTheFileMenu(mSample);
    QMap<QString, QStringList> menus;
    for (QAction* title : Window()->menuBar()->actions()) {
        if (!title->menu())
            continue;
        // These are the entries directly in the menu. A submenu appears by its own title, and what
        // it holds is not listed.
        for (QAction* entry : title->menu()->actions()) {
            if (!entry->isSeparator())
                menus[Plain(title->text())] << Plain(entry->text());
        }
    }
    QStringList displays;
    for (PageDisplayPaletteItemWidgetAction* entry : CurrentPage()->GetDisplayPalette()->GetEntries())
        displays << Plain(entry->text());
    QStringList tools;
    PageToolPalette* palette = CurrentPage()->GetToolPalette();
    // The tool indexes are turned into positions in the palette, and an index without a button is
    // skipped, so 16 is a limit and not the number of tools.
    for (int tool = 0; tool < 16; ++tool) {
        if (QAbstractButton* button = palette->GetButton(palette->PositionOfToolIndex(tool)))
            tools << Plain(button->text());
    }
    // One known name from each of the three lists shows that they were filled, before the pages
    // are measured against them.
    ASSERT_TRUE(menus.contains(QStringLiteral("File")));
    ASSERT_TRUE(displays.contains(QStringLiteral("Graph")));
    ASSERT_TRUE(tools.contains(QStringLiteral("Hardware Setup"))) << tools.join(',').toStdString();

    const QString source = qEnvironmentVariable("VELMARIN_SOURCE_DIR");
    // The menu is one capitalised word and the entry one to four words after " > ". The pattern
    // cannot tell where the entry ends, so it may take words of the sentence with it: "File > Open
    // and choose a" gives "Open and choose a".
    const QRegularExpression menuEntry(QStringLiteral("\\b([A-Z][a-z]+) > ((?:[\\w'-]+ ?){1,4})"));
    const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    int named = 0;
    for (const QString& page :
        { QStringLiteral("/README.md"), QStringLiteral("/resources/WhatsNew/WhatsNew_enu.html") }) {
        SCOPED_TRACE(page.toStdString());
        const QString text = DocumentText(source + page);
        for (auto match = menuEntry.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const QString menu = found.captured(1);
            EXPECT_TRUE(menus.contains(menu)) << "no menu " << menu.toStdString();
            // The longest run of the words after the ">" that is an entry of that menu.
            const QStringList words = found.captured(2).simplified().split(QLatin1Char(' '));
            bool known = false;
            // Words are dropped from the end until an entry matches: "Open and choose a", "Open
            // and choose", "Open and", then "Open". Starting with the longest keeps "Save As" from
            // being taken for "Save".
            for (int count = words.size(); count > 0 && !known; --count)
                known = menus.value(menu).contains(words.mid(0, count).join(QLatin1Char(' ')));
            EXPECT_TRUE(known) << menu.toStdString() << " has no entry " << found.captured(2).toStdString()
                               << " (it holds " << menus.value(menu).join(',').toStdString() << ")";
            ++named;
        }
        // A sentence ends at a full stop, semicolon or colon that a space follows, so the dot
        // inside a file name does not cut one in two.
        for (const QString& sentence : text.split(QRegularExpression(QStringLiteral("[.;:] ")))) {
            const bool display = sentence.contains(QStringLiteral("display palette"));
            const bool tool = sentence.contains(QStringLiteral("tool palette"));
            if (!display && !tool)
                continue;
            for (auto match = quoted.globalMatch(sentence); match.hasNext();) {
                const QString name = match.next().captured(1);
                // A sentence that mentions both palettes may name an entry of either one;
                // otherwise the name has to be in the palette the sentence is about.
                EXPECT_TRUE((display && displays.contains(name)) || (tool && tools.contains(name)))
                    << "no palette entry " << name.toStdString() << " (the display palette holds "
                    << displays.join(',').toStdString() << "; the tool palette "
                    << tools.join(',').toStdString() << ")";
                ++named;
            }
        }
    }
    // The count covers menu entries and quoted names on both pages together. It keeps the test
    // from passing when the patterns no longer find anything to check.
    EXPECT_GE(named, 10) << "the pages name hardly any entry";
}

// The program started with its update address on a loopback port where nothing listens.
class UpdateCheckRoadTest : public RoadFixture
{
protected:
    QStringList Arguments() const override
    {
        // Listening without a port number lets the system pick a free one. Once the server is
        // closed again, a connection to that port is refused, so the check fails quickly and
        // without leaving the machine.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost))
            return {};
        const quint16 port = probe.serverPort();
        probe.close();
        return { QStringLiteral("-request-update-url=http://127.0.0.1:%1/").arg(port) };
    }
};

TEST_F(UpdateCheckRoadTest, CheckNowThatCannotReachTheServerSaysSoAndNeverUpToDate)
{
    ZUpdateManager* updates = ZUpdateManager::Instance();
    ASSERT_NE(updates, nullptr);
    ASSERT_TRUE(updates->GetState() == SoftwareUpdateState::NoUpdate);
    QString message;
    QString action;
    mAsker->AnswerDialog(QStringLiteral("VelmarinCheckForUpdatesDialog"), [&](QDialog& dialog) {
        // The check ran and ended; the dialog says what it found out.
        EXPECT_TRUE(QTest::qWaitFor(
            [updates] { return updates->GetState() != SoftwareUpdateState::Checking; }, 2000));
        // The end of the check may reach the dialog through queued events, so these are handled
        // before its texts are read.
        QCoreApplication::processEvents();
        message = dialog.findChild<QLabel*>(QStringLiteral("MessageLabel"))->text();
        action = dialog.findChild<QPushButton*>(QStringLiteral("ActionButton"))->text();
        dialog.show();
        if (!qEnvironmentVariableIsEmpty("VELMARIN_SCREENSHOT_DIR"))
            dialog.grab().save(qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR")
                + QStringLiteral("/road-update-check-failed.png"));
        return int(QDialog::Rejected);
    });
    QAction* check = Action("mActionCheckForUpdates");
    ASSERT_NE(check, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickMenuBarEntry(*Window(), *check));
    // The dialog may be asked for after the click has returned, so the request is waited for
    // before the texts it filled in are judged.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return !mAsker->RequestsOf(QStringLiteral("VelmarinCheckForUpdatesDialog")).isEmpty(); },
        2000))
        << "Check now opened no dialog";
    EXPECT_FALSE(message.contains(QStringLiteral("up-to-date"))) << message.toStdString();
    // The check above would also pass on an empty message; this one requires that the failure is
    // actually told.
    EXPECT_TRUE(message.contains(QStringLiteral("could not be made"))) << message.toStdString();
    EXPECT_EQ(action, QStringLiteral("Try again"));
}

} // namespace
