/*
 * Checks the property dialog that the main window opens: where it is placed, what it contains, how
 * far undo reaches while it is open, and whether its changes are kept or taken back. A dialog is
 * answered by a callback handed to mAsker before the call that opens it, so the checks inside the
 * callback see the window while the dialog is up and those after the call see what is left behind.
 * The placing and width tests need no answer and compare computed sizes and corners. The undo
 * stack and the settings are shared beyond the window, so tests that use them begin from a known
 * step or a removed key.
 */
#include "tests/CrossPlatform/app/window/MainWindowHarness.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/app/OverLay.h"
#include "CrossPlatform/app/VNPreferences.h"
#include "CrossPlatform/app/VelmarinButtonPropertySplitDialog.h"
#include "CrossPlatform/properties/ui/browsers/ZButtonPropertySplitBrowser.h"
#include "CrossPlatform/properties/ui/editors/ZListTypeComboBox.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"

#include <QAction>
#include <QFontMetrics>
#include <QPushButton>
#include <QTextEdit>
#include <QUndoCommand>
#include <gtest/gtest.h>

namespace {

class MainWindowPropertyDialogTest : public ::testing::Test, protected MainWindowHarness
{
protected:
    void SetUp() override
    {
        StartServices();
        mWindow = std::make_unique<MainWindow>();
        // The width test uses this width as a possible upper limit for the dialog.
        mWindow->resize(800, 600);
    }
    void TearDown() override { Stop(); }

    // Undoes what it can; the index it stops at.
    static int UndoAll()
    {
        // Ten is more steps than the tests push, so the index returned is where undo really stops:
        // 1 while the limit holds, 0 without it.
        for (int i = 0; i < 10; ++i)
            ZUndoStack::Instance()->Undo();
        return ZUndoStack::Instance()->ActiveIndex();
    }
};

} // namespace

TEST_F(MainWindowPropertyDialogTest, ADialogGoesBesideItsRectangleOnTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize dialog(500, 400);
    // The cases fix the order above, right, below, left, centred on the rectangle. In the first,
    // 600 - 400 = 200 leaves room above, although the right would fit too. In the third, the right
    // would end at 1800 + 500 = 2300, past 1920, so the dialog goes below at 50 + 100 = 150. In
    // the fourth, below would end at 850 + 400 = 1250, past 1080, so it goes left at 1500 - 500 =
    // 1000. In the last, the rectangle's centre (1000, 550) less half the dialog gives (750, 350).
    const struct
    {
        const char* what;
        QRect rectangle;
        QPoint corner;
    } cases[] = {
        { "room above", QRect(100, 600, 200, 100), QPoint(100, 200) },
        { "near the top: right", QRect(100, 50, 200, 100), QPoint(300, 50) },
        { "near the top right corner: below", QRect(1600, 50, 200, 100), QPoint(1600, 150) },
        { "near the top right, tall: left", QRect(1500, 50, 300, 800), QPoint(1000, 50) },
        { "no side fits: centred", QRect(200, 100, 1600, 900), QPoint(750, 350) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainWindow::PositionPropertyDialog(dialog, c.rectangle, screen), c.corner) << c.what;
}

TEST_F(MainWindowPropertyDialogTest, PreferencesOpenTitledAsSuchAndUndoIsLimitedWhileOpen)
{
    // One step from before the dialog, which undo must not reach while the dialog is open.
    ZUndoStack::Instance()->Push(new QUndoCommand(QStringLiteral("before")));
    // Shows that the callback ran; without it the checks inside could be skipped unnoticed.
    bool asked = false;
    mAsker->AnswerDialog(QStringLiteral("PropertyDialog"), [&](QDialog& shown) -> int {
        asked = true;
        auto& dialog = static_cast<VelmarinButtonPropertySplitDialog&>(shown);
        // The menu entry's text without its dots.
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Preferences"));
        EXPECT_TRUE(dialog.GetSplitBrowser()->GetDescriptionBox()->toPlainText().endsWith(
            ZResourceManager::GetString(13300)));
        EXPECT_EQ(dialog.parentWidget(), mWindow.get());
        EXPECT_EQ(mWindow->GetPropertyDialog(), &dialog);
        EXPECT_EQ(dialog.GetObjects().size(), 2);
        EXPECT_EQ(dialog.GetObjects().first().object->objectName(), QStringLiteral("Preferences"));
        EXPECT_GE(dialog.width(), VelmarinButtonPropertySplitDialog::BaseWidth());
        // No rectangle: the window stays as it is.
        EXPECT_TRUE(mWindow->GetSpotlight()->isHidden());
        // Undo cannot take back what was done before the dialog opened.
        EXPECT_EQ(UndoAll(), 1);
        return int(QDialog::Accepted);
    });
    // Found by its text, since the text is also what the dialog's title is derived from.
    QAction* preferences = nullptr;
    for (QAction* action : mWindow->findChildren<QAction*>()) {
        if (action->text() == ZResourceManager::GetString(12005))
            preferences = action;
    }
    ASSERT_NE(preferences, nullptr);
    EXPECT_TRUE(preferences->isEnabled());
    preferences->trigger();
    EXPECT_TRUE(asked);
    EXPECT_EQ(mWindow->GetPropertyDialog(), nullptr);
    // The preferences went with the dialog, and the limit with them.
    EXPECT_TRUE(mWindow->findChildren<VNPreferences*>().isEmpty());
    // With the dialog closed, the same helper takes back the step pushed at the start.
    EXPECT_EQ(UndoAll(), 0);
}

TEST_F(MainWindowPropertyDialogTest, AShownRectangleDarkensTheWindowWhileTheDialogRuns)
{
    QObject object;
    for (const bool shown : { false, true }) {
        // The width of -5 makes the first rectangle invalid, which stands for nothing to
        // highlight.
        const QRectF rectangle = shown ? QRectF(100, 100, 50, 40) : QRectF(100, 100, -5, 40);
        mAsker->AnswerDialog(QStringLiteral("PropertyDialog"), [&](QDialog& dialog) {
            // Asks for the overlay's own hidden state, because isVisible would also depend on its
            // parents and SetUp does not show the window.
            EXPECT_EQ(!mWindow->GetSpotlight()->isHidden(), shown);
            if (shown)
                EXPECT_EQ(mWindow->GetSpotlight()->GetHighlightedRect(), rectangle);
            EXPECT_EQ(dialog.windowTitle(), ZResourceManager::GetString(10857));
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(mWindow->ShowPropertyDialog(rectangle, { { &object, 0 } }, QUuid()));
    }
}

TEST_F(MainWindowPropertyDialogTest, OkKeepsAPreferenceChangedInTheDialogAndCancelTakesItBack)
{
    // Clears a value left by an earlier run, so the cancelled round has the default of 5 to go
    // back to.
    ZSettings().remove(QStringLiteral("RecentFileCount"));
    const auto chooseOneRecentFile = [](QDialog& dialog) {
        // The recent-file choice is the list of the counts 1, 2, 3, 5 and 7.
        for (ZListTypeComboBox* box : dialog.findChildren<ZListTypeComboBox*>()) {
            // The box is recognised by its content: five entries of which the fourth reads 5.
            // Index 0 is then the count 1.
            if (box->count() == 5 && box->itemText(3) == QLatin1String("5")) {
                box->setCurrentIndex(0);
                return true;
            }
        }
        return false;
    };
    // Cancel goes first, because the OK round leaves 1 stored and a later cancel would have no 5
    // to return to.
    for (const bool ok : { false, true }) {
        mAsker->AnswerDialog(QStringLiteral("PropertyDialog"), [&](QDialog& dialog) -> int {
            EXPECT_TRUE(chooseOneRecentFile(dialog));
            // The choice reaches the settings at once, while the dialog is still open, so
            // cancelling has to write the old value back.
            EXPECT_EQ(ZSettings().ReadInt(QStringLiteral("RecentFileCount"), 0), 1);
            if (ok)
                static_cast<VelmarinButtonPropertySplitDialog&>(dialog)
                    .GetButtonBox()
                    ->button(QDialogButtonBox::Ok)
                    ->click();
            else
                dialog.reject();
            return dialog.result();
        });
        mWindow->Preferences();
        EXPECT_EQ(ZSettings().ReadInt(QStringLiteral("RecentFileCount"), 0), ok ? 1 : 5) << ok;
    }
}

TEST_F(MainWindowPropertyDialogTest, ASensorsNameWidensTheDialogUpToTheWindowsWidth)
{
    QObject sensor;
    VelmarinButtonPropertySplitDialog dialog(
        QStringLiteral("Sensor"), QString(), QDialogButtonBox::Ok, mWindow.get());
    dialog.SetObjects({ { &sensor, false } });
    // The width the browser pane asks for is the lower limit for a named sensor, and the larger of
    // window width and base width is the upper one.
    const int pane = dialog.GetSplitBrowser()->sizeHint().width();
    const int plain = dialog.sizeHint().width();
    const int most = std::max(mWindow->width(), VelmarinButtonPropertySplitDialog::BaseWidth());
    // An expected width of -1 means that it is worked out in the loop, because it depends on the
    // font.
    const struct
    {
        QString name;
        int expected;
    } cases[] = {
        { QString(), plain },
        { QStringLiteral("T"), -1 },
        // Measured as the text it is: the tags count as characters.
        { QStringLiteral("<b>Temperature</b> Probe"), -1 },
        { QString(200, QLatin1Char('W')), pane < most ? most : pane },
    };
    for (const auto& c : cases) {
        sensor.setProperty("SensorName", c.name);
        // A name asks for twice its own width, held between pane and most. With a pane of 400 and
        // a most of 800, a name 150 wide gives 400, one 300 wide gives 600 and one 500 wide gives
        // 800.
        const int twice = 2 * QFontMetrics(dialog.font()).boundingRect(c.name).width();
        const int expected
            = c.expected >= 0 ? c.expected : (twice <= pane ? pane : (twice < most ? twice : most));
        EXPECT_EQ(dialog.sizeHint().width(), expected) << c.name.toStdString();
    }
}
