/*
 * Checks which cameras the dialog lists, in what order and with which rows open to choice, against
 * a scripted enumerator. Before the fixture tests, one camera is taken directly from the
 * enumerator, so the dialogs they build meet a device that is already busy. What the dialog shows
 * is read back from its list widget, as text, enabled state and tool tip, and compared with the
 * expected rows. One test stands outside the fixture and builds the dialog with no enumerator.
 */
#include "CrossPlatform/movie/ChooseVideoDialog.h"

#include "framework/core/language/ZResourceManager.h"
#include "tests/CrossPlatform/movie/MovieTestTexts.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using OrvikVideo::DeviceType::Video;

namespace {

struct Shown
{
    QString mText;
    bool mEnabled;
    QString mToolTip;
};

// Returns copies taken at the time of the call, so a result does not follow a later refill of the
// list; read again after a change.
QVector<Shown> ShownItems(const ChooseVideoDialog& dialog)
{
    QVector<Shown> shown;
    for (int row = 0; row < dialog.GetDeviceList()->count(); ++row) {
        const QListWidgetItem* item = dialog.GetDeviceList()->item(row);
        // Reduces the flags to the enabled bit; the full flag value of the busy row is compared
        // separately in the test that needs it.
        shown.append({ item->text(), (item->flags() & Qt::ItemIsEnabled) != 0, item->toolTip() });
    }
    return shown;
}

QStringList Texts(const ChooseVideoDialog& dialog)
{
    QStringList texts;
    for (const Shown& item : ShownItems(dialog))
        texts << item.mText;
    return texts;
}

// Three cameras given out of order; "Busy Cam" is in use by someone.
class ChooseVideoDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadEnglishMovieTexts());
        mDevices.EnumerateDevices(false);
        mBusy = mDevices.IdOf(Video, QStringLiteral("Busy Cam"));
        // Taken outside the dialog, so what makes the camera busy is the enumerator's state and
        // not an entry in an exclusion map.
        ASSERT_TRUE(mDevices.AcquireDevice(mBusy, Video));
    }

    ScriptedDeviceEnumerator mDevices {
        { QStringLiteral("Zoom Cam"), QStringLiteral("Busy Cam"), QStringLiteral("Attic Cam") }, {}
    };
    QUuid mBusy;
};

TEST_F(ChooseVideoDialogTest, CamerasAreSortedAndABusyOneIsOfferedOnlyWithReuseAndNotToItsHolder)
{
    const QString inUse = ZResourceManager::GetString(10337);
    // One owner id serves the three cases. The map goes from user to camera, so only in the last
    // case does the owner's own entry point at the busy camera, and that entry alone turns the row
    // off again although reuse is on.
    const QUuid owner = QUuid::createUuid();
    const struct
    {
        const char* mName;
        bool mReuse;
        bool mOwnerHoldsBusy;
        bool mBusyEnabled;
    } cases[] = {
        { "no reuse", false, false, false },
        { "reuse", true, false, true },
        { "reuse, but the owner holds it", true, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        ChooseVideoDialog::ExclusionMap held;
        held.insert(QUuid::createUuid(), mDevices.IdOf(Video, QStringLiteral("Zoom Cam")));
        if (c.mOwnerHoldsBusy)
            held.insert(owner, mBusy);
        ChooseVideoDialog dialog(1, &mDevices, QStringLiteral("Choose"), c.mReuse, owner, &held, nullptr);
        const QVector<Shown> shown = ShownItems(dialog);
        // Asserted before the rows are used by index: with fewer than three rows, shown[2] would
        // be out of range.
        ASSERT_EQ(Texts(dialog), QStringList({ "Attic Cam", "Busy Cam", "Zoom Cam" }));
        EXPECT_TRUE(shown[0].mEnabled);
        EXPECT_EQ(shown[1].mEnabled, c.mBusyEnabled);
        EXPECT_EQ(shown[1].mToolTip, c.mBusyEnabled ? QString() : inUse);
        // Compares the whole flag value: a refused camera has no flags at all, so it cannot be
        // selected either, not just drawn grey.
        EXPECT_EQ(dialog.GetDeviceList()->item(1)->flags() == Qt::NoItemFlags, !c.mBusyEnabled);
        // Held by another user but free in the enumerator: a free camera is always offered.
        EXPECT_TRUE(shown[2].mEnabled);
        // The row carries the device id in its user role, which ties the sorted text at row 1 back
        // to the camera taken in SetUp.
        EXPECT_EQ(dialog.GetDeviceList()->item(1)->data(Qt::UserRole).toUuid(), mBusy);
    }
}

TEST_F(ChooseVideoDialogTest, ExternalCamerasNeverAppearAndTheListFollowsDevicesComingAndGoing)
{
    mDevices.AddExternalDevice(Video, QStringLiteral("Movie Camera"));
    ChooseVideoDialog::ExclusionMap none;
    ChooseVideoDialog dialog(1, &mDevices, QStringLiteral("Choose"), true, QUuid(), &none, nullptr);
    EXPECT_EQ(Texts(dialog), QStringList({ "Attic Cam", "Busy Cam", "Zoom Cam" }));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("ChooseVideoDialog"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Choose"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);

    // Selects a row first, so that the empty selection below comes from the refresh. Attic Cam
    // keeps row 0 through the arrival and still loses its selection.
    dialog.GetDeviceList()->setCurrentRow(0);
    mDevices.Arrive(Video, QStringLiteral("Basement Cam"));
    // No event loop runs between the arrival and this reading, so the dialog must refill its list
    // within the Arrive call.
    EXPECT_EQ(Texts(dialog), QStringList({ "Attic Cam", "Basement Cam", "Busy Cam", "Zoom Cam" }));
    EXPECT_TRUE(dialog.GetDeviceList()->selectedItems().isEmpty());
    EXPECT_TRUE(dialog.SelectedDevice().isNull());

    dialog.GetAddUnconnectedButton()->click();
    const QString placeholder = ZResourceManager::GetString(10393);
    EXPECT_TRUE(Texts(dialog).contains(placeholder)) << qPrintable(Texts(dialog).join(QStringLiteral(", ")));
    // The button names what it does, not the placeholder it adds.
    EXPECT_EQ(dialog.GetAddUnconnectedButton()->text(), ZResourceManager::GetString(16540));
}

TEST(ChooseVideoDialogAlone, WithoutAnEnumeratorItSaysSoAndListsNothing)
{
    // Must exist before the dialog, because the message is written during construction.
    LogCapture log;
    ChooseVideoDialog dialog(1, nullptr, QStringLiteral("Choose"), true, QUuid(), nullptr, nullptr);
    EXPECT_TRUE(log.Contains(
        QStringLiteral("Choose Video Dialog constructed without a device enumerator, won't work!")));
    EXPECT_EQ(dialog.GetDeviceList()->count(), 0);
    // The button and a direct refill are both tried, since either could otherwise add rows without
    // an enumerator behind them.
    dialog.GetAddUnconnectedButton()->click();
    dialog.FillSensorsCombo(false);
    EXPECT_EQ(dialog.GetDeviceList()->count(), 0);
    EXPECT_TRUE(dialog.SelectedDevice().isNull());
}

// For a person to look at: three cameras, one of them busy.
TEST_F(ChooseVideoDialogTest, GrabOfThreeCamerasOneBusy)
{
    ChooseVideoDialog::ExclusionMap none;
    ChooseVideoDialog dialog(
        1, &mDevices, ZResourceManager::GetString(10307), false, QUuid(), &none, nullptr);
    dialog.show();
    const QImage shot = dialog.grab().toImage();
    // A grabbed picture is measured in device pixels and the dialog in logical ones, so the sizes
    // agree at a pixel ratio of 1.
    EXPECT_EQ(shot.size(), dialog.size());
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/shots");
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("choose-camera-dialog.png"))));
}

} // namespace
