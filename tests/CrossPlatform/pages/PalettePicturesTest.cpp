/*
 * Builds the display palette, the tool palette and the control bar and checks that their entries
 * and buttons carry a picture that can be drawn. Icons are asked for a 24 by 24 pixmap, and a null
 * one counts as missing. The control bar is also taken through the named states of its record and
 * sampling actions. The last test sets a damaged file beside a good one to see the label take the
 * picture's place.
 */
#include "tests/CrossPlatform/pages/PagesFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "CrossPlatform/pages/PageDisplayPaletteItem.h"
#include "CrossPlatform/pages/PageDisplayPaletteItemWidgetAction.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <QLabel>
#include <QSignalMapper>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

namespace {

using VM = ExperimentControlViewModel;

bool HasPictureAt24(const QIcon& icon)
{
    // The pixmap is tested, not the icon: a QIcon made from a file that cannot be read need not be
    // null itself.
    return !icon.pixmap(24, 24).isNull();
}

using PalettePicturesTest = PagesTest;

TEST_F(PalettePicturesTest, EveryDisplayPaletteEntryShowsItsPicture)
{
    PageDisplayPalette palette(nullptr);
    // With no entries the loop below would pass without checking anything.
    ASSERT_FALSE(palette.GetEntries().isEmpty());
    for (const PageDisplayPaletteItemWidgetAction* entry : palette.GetEntries()) {
        EXPECT_TRUE(HasPictureAt24(entry->icon())) << qPrintable(entry->GetGuid());
        ASSERT_NE(entry->GetItem(), nullptr);
        // The action's icon and the label inside its item are separate, so either could lack its
        // picture while the other has it.
        EXPECT_FALSE(entry->GetItem()->mIconLabel->pixmap(Qt::ReturnByValue).isNull())
            << qPrintable(entry->GetGuid());
    }
}

// Its title bar's buttons today; each tool the palette offers joins the walk.
TEST_F(PalettePicturesTest, EveryButtonOfTheToolPaletteShowsItsPicture)
{
    PageToolPalette palette(nullptr);
    const QList<QToolButton*> buttons = palette.findChildren<QToolButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    for (const QToolButton* button : buttons)
        EXPECT_TRUE(HasPictureAt24(button->icon())) << qPrintable(button->objectName());
}

TEST_F(PalettePicturesTest, TheControlBarsRecordStopAndModeButtonsShowPicturesInEveryState)
{
    PageControlBar bar(nullptr);
    // An empty mStates means the button is checked once, as built; otherwise it is checked after
    // each listed state is applied.
    const struct
    {
        const char* mButton;
        int mAction;
        QStringList mStates;
    } cases[] = {
        { "RecordStartStopButton", VM::Record,
            { "RecordData", "StopRecording", "MonitorData", "PreviewData", "ExecuteCode" } },
        { "SamplingModesButton", VM::SamplingMode, { "Continuous", "Manual", "Monitor" } },
        { "RecordModeButton", VM::RecordMode, {} },
        { "ReplayModeButton", VM::PlaybackMode, {} },
        { "KeepSampleButton", VM::KeepSample, {} },
        { "ZeroSensorButton", VM::ZeroSensor, {} },
    };
    for (const auto& c : cases) {
        auto* button = bar.findChild<QToolButton*>(QString::fromLatin1(c.mButton));
        ASSERT_NE(button, nullptr) << c.mButton;
        ViewModelAction* action = bar.GetViewModelAction(c.mAction);
        // A tool button takes its icon from its default action, so this link is what lets
        // ApplyState() on the action show up in button->icon() below.
        ASSERT_EQ(button->defaultAction(), action) << c.mButton;
        if (c.mStates.isEmpty())
            EXPECT_TRUE(HasPictureAt24(button->icon())) << c.mButton;
        for (const QString& state : c.mStates) {
            ASSERT_TRUE(action->ApplyState(state)) << c.mButton << " " << qPrintable(state);
            EXPECT_TRUE(HasPictureAt24(button->icon())) << c.mButton << " " << qPrintable(state);
        }
    }
    // The experiment control is reached through Instance() and outlives the bar, so its runs are
    // cleared for the tests that follow.
    ZExperimentControl::Instance()->DeleteAllRuns(false, 0);
}

// A palette entry whose picture is damaged shows its label, even where the palette hides labels.
TEST_F(PalettePicturesTest, AnEntryWhosePictureDoesNotReadShowsItsLabel)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString damaged = folder.filePath(QStringLiteral("display_Graph.ico"));
    ASSERT_TRUE(WriteDamagedPicture(damaged));
    const QString good
        = QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Images/display_Graph.ico");

    PageDisplayPalette palette(nullptr);
    QSignalMapper mapper;
    QToolBar bar;
    // Must exist before the entries are built, or the warning about the damaged file could be
    // missed by the count below.
    LogCapture log;
    PageDisplayPaletteItemWidgetAction broken(
        &bar, &palette, &mapper, QStringLiteral("Graph"), damaged, QStringLiteral("broken"), false, 0);
    PageDisplayPaletteItemWidgetAction whole(
        &bar, &palette, &mapper, QStringLiteral("Graph"), good, QStringLiteral("whole"), false, 0);
    // A toolbar requests the widget of a QWidgetAction when the action is added, so the items are
    // read only after this.
    bar.addAction(&broken);
    bar.addAction(&whole);
    ASSERT_NE(broken.GetItem(), nullptr);
    ASSERT_NE(whole.GetItem(), nullptr);
    // The bar is not shown, so isVisible() would be false for both labels; isHidden() reads each
    // label's own state.
    EXPECT_FALSE(broken.GetItem()->mTextLabel->isHidden());
    EXPECT_TRUE(broken.GetItem()->mIconLabel->isHidden());
    EXPECT_EQ(broken.GetItem()->mTextLabel->text(), QStringLiteral("Graph"));
    EXPECT_EQ(log.Count(QtWarningMsg, damaged), 1);
    EXPECT_TRUE(whole.GetItem()->mTextLabel->isHidden());
    EXPECT_FALSE(whole.GetItem()->mIconLabel->isHidden());
}

} // namespace
