/*
 * Runs the data panel's undo commands and the analysis object's property adapter against a live
 * repository and checks what each step leaves behind. A test makes its sources in a repository
 * created for it alone, builds a command on the stack and calls redo() and undo() on it directly,
 * so no undo stack takes part. Expected command texts are looked up by resource id, which is why
 * the English strings are loaded before anything else. Several tests end with a command or adapter
 * built on a null pointer, where getting through the calls is the check.
 */
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/datapanel/ChangeRunMenuVisibilityCmd.h"
#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysisObjectProxy.h"
#include "CrossPlatform/datapanel/PropertyAnalysisObjectAdapter.h"
#include "CrossPlatform/datapanel/SetVideoAnalysisMeasurementsVisibilityCommand.h"
#include "CrossPlatform/datapanel/SetVideoAnalysisObjectVisibilityCommand.h"
#include "CrossPlatform/propertyadapters/ChangeErrorMeasurementUndoCmd.h"
#include "CrossPlatform/propertyadapters/ResetDefaultsCmd.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IAnalysisObjectInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAction>
#include <QDomDocument>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A tracked object as the video overlay will give one.
class TestAnalysisObject : public ZData::IAnalysisObjectInfo
{
public:
    int GetObjectId() const override { return 7; }
    QString GetName() const override { return mName; }
    // Stores the name exactly as handed over, so trimming or refusal seen in mName is the
    // adapter's work.
    void SetName(const QString& name) override { mName = name; }

    QString mName = QStringLiteral("Ball");
};

// The repository is a singleton; creating and destroying it around each test keeps one test's
// sources out of the next.
class DataPanelOptionCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure while loading leaves SetUp here, and the test body is then not run.
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
    }
    void TearDown() override { ZDataRepository::DestroyInstance(); }

    // Creation returns a token, and the source is looked up through its EUID. The tests use the
    // pointer without ever deleting it.
    ZData::IDataSource* UserData(const QString& name)
    {
        return mRepository->GetDataSource(mRepository->CreateUserEnteredData(name, 3, 0, 0).GetEUID());
    }

    ZDataRepository* mRepository = nullptr;
};

// Undo gives each measurement its own earlier visibility, the proxy's flag the opposite; a deleted
// measurement is skipped.
TEST_F(DataPanelOptionCommandsTest, MeasurementGroupVisibilityRestoresEachMeasurement)
{
    // Declared before the proxy, which is given its address, so it is destroyed after the proxy.
    TestAnalysisObject ball;
    auto proxy = std::make_unique<ExperimentDataVideoAnalysisObjectProxy>(&ball);
    ZData::IDataSource* x = UserData(QStringLiteral("x"));
    ZData::IDataSource* y = UserData(QStringLiteral("y"));
    ZData::IDataSource* gone = UserData(QStringLiteral("gone"));
    // The two sources must start out different: x shown, y hidden. An undo that gave the whole
    // group one value would then fail for one of them.
    y->SetVisible(false);
    // The group holds ids, not pointers, so an entry can outlast its source.
    proxy->mFirstGroup = { x->GetEUID(), y->GetEUID(), gone->GetEUID() };
    // Deleted only after the group was filled: its id stays in the list, but the repository has no
    // source for it any more.
    mRepository->DeleteDataSource(gone->GetEUID(), false);
    QSignalSpy spy(proxy.get(), &ExperimentDataVideoAnalysisObjectProxy::SignalMeasurementVisibilityChanged);

    SetVideoAnalysisMeasurementsVisibilityCommand command(true, proxy.get(), true);
    // The text is built from two strings: 12948 fills the placeholder in 12950.
    EXPECT_EQ(command.text(), ZResourceManager::GetString(12950).arg(ZResourceManager::GetString(12948)));
    command.redo();
    EXPECT_TRUE(x->IsVisible());
    EXPECT_TRUE(y->IsVisible());
    EXPECT_TRUE(proxy->mFirstGroupVisible);
    command.undo();
    // x went true, true, true and y false, true, false, so both are back where they were before
    // the redo.
    EXPECT_TRUE(x->IsVisible());
    EXPECT_FALSE(y->IsVisible());
    EXPECT_FALSE(proxy->mFirstGroupVisible);
    // One redo and one undo make two signals, although two living measurements were set each time:
    // the signal is not sent per measurement.
    EXPECT_EQ(spy.count(), 2);
}

// With the proxy gone the commands set the measurements and neither flag nor signal follows.
TEST_F(DataPanelOptionCommandsTest, CommandsWhoseProxyWentStillSetTheMeasurements)
{
    TestAnalysisObject ball;
    auto proxy = std::make_unique<ExperimentDataVideoAnalysisObjectProxy>(&ball);
    ZData::IDataSource* x = UserData(QStringLiteral("x"));
    proxy->mSecondGroup = { x->GetEUID() };
    SetVideoAnalysisObjectVisibilityCommand object(false, proxy.get());
    EXPECT_EQ(object.text(), ZResourceManager::GetString(12951).arg(QStringLiteral("Ball")));
    // Its first redo comes after the proxy is deleted and still has to hide x, so the command must
    // take the group's ids while it is being constructed.
    SetVideoAnalysisMeasurementsVisibilityCommand group(false, proxy.get(), false);
    QSignalSpy objectSpy(proxy.get(), &ExperimentDataVideoAnalysisObjectProxy::SignalObjectVisibilityChanged);
    object.redo();
    EXPECT_FALSE(proxy->mObjectVisible);
    // Counted while the proxy still lives; after the reset only the visibility of x is checked.
    EXPECT_EQ(objectSpy.count(), 1);
    // From here on both commands outlive their proxy and may no longer reach through it.
    proxy.reset();
    object.undo();
    object.redo();
    group.redo();
    EXPECT_FALSE(x->IsVisible());
    group.undo();
    EXPECT_TRUE(x->IsVisible());

    // With no proxy from the start there is nothing to name, so the text is empty, and both steps
    // must simply return.
    SetVideoAnalysisMeasurementsVisibilityCommand none(true, nullptr, true);
    EXPECT_TRUE(none.text().isEmpty());
    none.redo();
    none.undo();
}

// Reads and writes go through Qt's property system by name, as a property editor would do it, and
// the result is checked in the object itself.
TEST_F(DataPanelOptionCommandsTest, TheObjectAdapterNamesTheObjectWithinThePattern)
{
    TestAnalysisObject ball;
    PropertyAnalysisObjectAdapter adapter(&ball, nullptr);
    EXPECT_EQ(adapter.property("ObjectName").toString(), QStringLiteral("Ball"));
    // Surrounding blanks are cut off and inner ones kept: "  Cart 2 " is stored as "Cart 2".
    EXPECT_TRUE(adapter.setProperty("ObjectName", QStringLiteral("  Cart 2 ")));
    EXPECT_EQ(ball.mName, QStringLiteral("Cart 2"));
    // Comma, round and square brackets are refused. The object keeps "Cart 2" through all three
    // attempts, so a refused name is neither stored in part nor cleaned up.
    for (const QString& refused : { QStringLiteral("a,b"), QStringLiteral("a(b)"), QStringLiteral("[x]") }) {
        // The result is not checked: for a declared property it tells that the value could be
        // passed to the setter, not that the setter accepted it.
        adapter.setProperty("ObjectName", refused);
        EXPECT_EQ(ball.mName, QStringLiteral("Cart 2")) << refused.toStdString();
    }
    // A name of 10000 allowed characters must arrive whole, neither cut nor refused.
    const QString long10k(10000, QLatin1Char('n'));
    adapter.setProperty("ObjectName", long10k);
    EXPECT_EQ(ball.mName, long10k);

    QDomDocument named;
    // setContent() fails on malformed XML, so this also checks that the metadata can be parsed.
    ASSERT_TRUE(named.setContent(adapter.GetMetaData(QStringLiteral("ObjectName"))));
    const QString namedXml = named.toString();
    EXPECT_TRUE(namedXml.contains(ZResourceManager::GetString(12506))) << namedXml.toStdString();
    QDomDocument other;
    ASSERT_TRUE(other.setContent(adapter.GetMetaData(QStringLiteral("Colour"))));
    // Metadata for another property name is still well-formed XML, only without the text that
    // belongs to the object's name.
    EXPECT_FALSE(other.toString().contains(ZResourceManager::GetString(12506)));

    // Without an object the name reads as empty and a write goes nowhere.
    PropertyAnalysisObjectAdapter empty(nullptr, nullptr);
    EXPECT_TRUE(empty.property("ObjectName").toString().isEmpty());
    empty.setProperty("ObjectName", QStringLiteral("x"));
}

// Reset gives the source's own defaults (0 to 10) and its default digits; undo brings back the range,
// the accuracy of both kinds and the digits.
TEST_F(DataPanelOptionCommandsTest, ResetDefaultsUndoBringsBackRangeAccuracyAndDigits)
{
    // A calculation keeps the data-source defaults.
    ZData::IDataSource* mass = mRepository->NewCalculation(QStringLiteral("Mass"));
    ASSERT_NE(mass, nullptr);
    mRepository->AddDataSource(mass);
    mass->SetDefaultMinimumDisplayValue(2.0);
    mass->SetDefaultMaximumDisplayValue(5.0);
    // The minimum is set for kind 1 and the maximum for kind 2, so an undo that restored just one
    // kind would fail one of the two checks below.
    mass->SetMinAccuracy(0.5, 1);
    mass->SetMaxAccuracy(1.5, 2);
    // This is a copy; the new digits reach the source only through SetNumberFormatter().
    ZNumberFormatter format = mass->GetNumberFormatter();
    ASSERT_TRUE(format.SetDigits(4));
    mass->SetNumberFormatter(format);
    // Read back from the source instead of assuming 4, so the later checks compare with what it
    // really holds.
    const int digits = mass->GetNumberFormatter().GetDigits();

    ResetDefaultsCmd reset(mass);
    reset.redo();
    EXPECT_EQ(mass->GetDefaultMinimumDisplayValue(), 0.0);
    EXPECT_EQ(mass->GetDefaultMaximumDisplayValue(), 10.0);
    // Only a difference from the earlier digits is required; the default number itself is not
    // fixed here.
    EXPECT_NE(mass->GetNumberFormatter().GetDigits(), digits);
    reset.undo();
    EXPECT_EQ(mass->GetDefaultMinimumDisplayValue(), 2.0);
    EXPECT_EQ(mass->GetDefaultMaximumDisplayValue(), 5.0);
    EXPECT_EQ(mass->GetMinAccuracy(1), 0.5);
    EXPECT_EQ(mass->GetMaxAccuracy(2), 1.5);
    EXPECT_EQ(mass->GetNumberFormatter().GetDigits(), digits);

    ResetDefaultsCmd none(nullptr);
    none.redo();
    none.undo();
}

// A redo after an undo sets the sources that were current at the undo.
TEST_F(DataPanelOptionCommandsTest, ErrorSourcesRedoWhatWasCurrentAtTheUndo)
{
    ZData::IDataSource* mass = UserData(QStringLiteral("Mass"));
    ZData::IDataSource* high = UserData(QStringLiteral("High"));
    ZData::IDataSource* low = UserData(QStringLiteral("Low"));
    ZData::IDataSource* other = UserData(QStringLiteral("Other"));
    // The first token is for the maximum source and the second for the minimum, as the checks
    // after the redo show.
    ChangeErrorMeasurementUndoCmd change(mass, high->GetDataToken(), low->GetDataToken());
    change.redo();
    EXPECT_EQ(mass->GetMaxAccuracySource().GetEUID(), high->GetEUID());
    EXPECT_EQ(mass->GetMinAccuracySource().GetEUID(), low->GetEUID());
    // Something else changed the sources after the step.
    mass->SetMaxAccuracySource(other->GetDataToken());
    change.undo();
    // Mass had no maximum source before the command, so undo goes back to none, not to High or
    // Other.
    EXPECT_TRUE(mass->GetMaxAccuracySource().GetEUID().isNull());
    change.redo();
    // The undo found Other and Low in place and kept them for the redo. Setting the constructor's
    // tokens again would give High here.
    EXPECT_EQ(mass->GetMaxAccuracySource().GetEUID(), other->GetEUID());
    EXPECT_EQ(mass->GetMinAccuracySource().GetEUID(), low->GetEUID());
}

TEST_F(DataPanelOptionCommandsTest, TheMenuEntryCommandFollowsUndoAndIgnoresAMissingEntry)
{
    QAction entry(QStringLiteral("Show Runs"), nullptr);
    // An action reports itself checked only if it is checkable, so without this the checks below
    // would see false throughout.
    entry.setCheckable(true);
    entry.setChecked(true);
    ChangeRunMenuVisibilityCmd command(&entry, false);
    command.redo();
    EXPECT_FALSE(entry.isChecked());
    command.undo();
    EXPECT_TRUE(entry.isChecked());
    // Without a menu entry both steps must return without touching anything.
    ChangeRunMenuVisibilityCmd none(nullptr, true);
    none.redo();
    none.undo();
}

} // namespace
