/*
 * Checks the list of runs the dialog offers, the run number it reports for a selected row, and the
 * texts it builds from run and movie names. The fixture leaves a gap in the run numbers and gives
 * the runs names that sort the other way round, so a row index or a name cannot pass for a run
 * number. Names with percent markers and tags show whether user text goes through formatting
 * unchanged. The last test drives the dialog through the asker, as a modal question would be
 * answered.
 */
#include "CrossPlatform/movie/ChooseVideoRunDialog.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/CrossPlatform/movie/MovieTestTexts.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "video/services/datasources/ZFileSet.h"
#include "video/services/datasources/ZVideoDataSource.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// The controller holds runs 1, 2 and 5 (3 and 4 deleted for good).
class ChooseVideoRunDialogTest : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so without this check
        // the code below would go on with a half-built controller.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadEnglishMovieTexts());
        for (int i = 0; i < 5; ++i)
            mControl->CreateEmptyRun();
        for (int number : { 3, 4 })
            mControl->DeleteRun(Run(number), false, 0, QUuid());
        // The gap makes row and number differ: row 2 holds run 5, so a dialog that returned row +
        // 1 would give 3.
        ASSERT_EQ(mControl->GetRuns().keys(), QList<int>({ 1, 2, 5 }));
        // Named against their order, so that only the number can give the order.
        ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
        ASSERT_NE(parameters, nullptr);
        // Indexed by number - 1, so the two empty strings merely hold the places of runs 3 and 4,
        // and run 5 gets names[4], "Alu". Sorted by name the runs would come as 5, 2, 1.
        const QStringList names = { "Zinc %1", "Brass", "", "", "Alu" };
        for (int number : { 1, 2, 5 })
            parameters->SetRunParameterValue(
                uint32_t(number), BuiltInParameterIds[RunNameParameter], names[number - 1]);
        // Confirms that the marker in the name is stored as typed; the dialog tests rely on it to
        // notice a name being used as a format.
        ASSERT_EQ(mControl->GetRunName(Run(1)), QStringLiteral("Zinc %1"));
    }
    void TearDown() override
    {
        RecordingControllerFixture::TearDown();
        // The book is reached through a static call and so outlives the fixture. It is reset last,
        // after the controller is torn down, because the next SetUp expects its runs to be
        // numbered from 1 again.
        ZNumberedObjectID::ResetNumberBook();
    }
    static ZNumberedObjectID Run(int number) { return ZNumberedObjectID(number, RunNamespaceName); }
    // Expected names come from the controller and not from literals, so the tests compare the
    // dialog with what the controller itself calls the runs.
    QStringList RunNames(std::initializer_list<int> numbers)
    {
        QStringList names;
        for (int number : numbers)
            names << mControl->GetRunName(Run(number));
        return names;
    }
    static QStringList Texts(const ChooseVideoRunDialog& dialog)
    {
        QStringList texts;
        for (int row = 0; row < dialog.GetRunList()->count(); ++row)
            texts << dialog.GetRunList()->item(row)->text();
        return texts;
    }
};

TEST_F(ChooseVideoRunDialogTest, RunsAreListedInNumberOrderWithTheNewRunEntryLast)
{
    ChooseVideoRunDialog dialog(QStringLiteral("Attach"), QStringLiteral("Movie %1:"),
        QStringLiteral("/somewhere/runs/clip.avi"), true, nullptr, nullptr);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("ChooseVideoRunDialog"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Attach"));
    EXPECT_EQ(dialog.GetFileLabel()->objectName(), QStringLiteral("VideoRunDialogFileLabel"));
    // Only the last part of the path fills the marker: "/somewhere/runs/clip.avi" in "Movie %1:"
    // gives "Movie clip.avi:".
    EXPECT_EQ(dialog.GetFileLabel()->text(), QStringLiteral("Movie clip.avi:"));
    EXPECT_EQ(dialog.GetRunList()->selectionMode(), QAbstractItemView::SingleSelection);

    EXPECT_EQ(Texts(dialog), RunNames({ 1, 2, 5 }) << ZResourceManager::GetString(10335));
    // 0 stands for no choice, which works because the runs here start at 1 and the new-run entry
    // is negative.
    EXPECT_EQ(dialog.ChosenRun(), 0) << "nothing selected";
    const struct
    {
        int mRow;
        int mChosen;
    } cases[] = { { 0, 1 }, { 2, 5 }, { 3, ChooseVideoRunDialog::NewRun } };
    for (const auto& c : cases) {
        dialog.GetRunList()->setCurrentRow(c.mRow);
        EXPECT_EQ(dialog.ChosenRun(), c.mChosen) << "row " << c.mRow;
    }
    // Pins the number itself, since MovieUndoFixture passes a plain -2 for a new run.
    EXPECT_EQ(ChooseVideoRunDialog::NewRun, -2);

    // Without the new-run entry: only the runs.
    ChooseVideoRunDialog runsOnly(
        QStringLiteral("Show"), QStringLiteral("%1"), QString(), false, nullptr, nullptr);
    EXPECT_EQ(Texts(runsOnly), RunNames({ 1, 2, 5 }));
}

TEST_F(ChooseVideoRunDialogTest, OnlyTheRunWithAMovieShowsItsFileNameAndNamesStayPlainText)
{
    auto* movies = new ZVideoDataSource(QUuid::createUuid());
    ZDataRepository::Instance()->AddDataSource(movies);
    const QUuid second = mControl->GetRunUid(Run(2));
    movies->CreateFileSet(second, 2);
    ASSERT_NE(movies->GetFileSet(second), nullptr);
    ZFileSet* set = movies->GetFileSet(second);
    // The set already points to a file; its folder is kept and only the file name is exchanged.
    const QDir videos = QFileInfo(set->GetFileName()).absoluteDir();
    ASSERT_TRUE(set->SetFileName(videos.filePath(QStringLiteral("<i>take %2.avi"))));

    ChooseVideoRunDialog dialog(
        QStringLiteral("Choose"), QStringLiteral("<i>%1</i>"), QString(), true, movies, nullptr);
    const QStringList names = RunNames({ 1, 2, 5 });
    // The two-argument arg() fills both markers in one pass, so the %2 inside the file name stays
    // as text. Runs 1 and 5 have no file set and show their bare names.
    EXPECT_EQ(Texts(dialog),
        QStringList({ names[0], ZResourceManager::GetString(10244).arg(names[1], "<i>take %2.avi"), names[2],
            ZResourceManager::GetString(10335) }));
    // As rich text the tags in the template or in a file name would vanish into italics; as plain
    // text they are shown as written.
    EXPECT_EQ(dialog.GetFileLabel()->textFormat(), Qt::PlainText);
}

TEST_F(ChooseVideoRunDialogTest, RunThroughTheAskerTheChosenRunIsRead)
{
    ScriptedAsker asker;
    // The answer is registered before the dialog runs and is matched by object name, the one the
    // first test checks. The cast below relies on that name belonging to this dialog class.
    asker.AnswerDialog(QStringLiteral("ChooseVideoRunDialog"), [](QDialog& shown) {
        auto& dialog = static_cast<ChooseVideoRunDialog&>(shown);
        dialog.GetRunList()->setCurrentRow(1);
        // For a person to look at: runs 1, 2 and 5 with the new-run entry.
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/shots");
        QDir().mkpath(folder);
        dialog.show();
        EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath(QStringLiteral("choose-run-dialog.png"))));
        // Comes after the picture, since accepting a dialog hides it. Returning result() lets the
        // dialog's own accept decide the outcome, not a fixed value.
        dialog.SlotAccept();
        return dialog.result();
    });
    ChooseVideoRunDialog dialog(ZResourceManager::GetString(10333), ZResourceManager::GetString(10334),
        QStringLiteral("/experiment/runs/clip.avi"), true, nullptr, nullptr);
    ASSERT_EQ(IUserAsker::Instance().RunDialog(&dialog), QDialog::Accepted);
    // Read after the dialog has closed: the selection outlives the run because the object is still
    // on the stack. Row 1 is run 2.
    EXPECT_EQ(dialog.ChosenRun(), 2);
}

} // namespace
