/*
 * Runs the start and stop condition adapters against real conditions on the probe hub and checks
 * both directions: what the panel shows for a condition, and what a condition holds after the
 * panel is closed. A typical test opens the adapters, writes properties by name, closes them and
 * then looks at the condition or its saved XML. Edits stay in the adapters until they are
 * destroyed, so Close is the step that writes back. The two adapters also influence each other
 * while open, through the hardware triggering flag and the kind of start chosen, which is why they
 * are built and destroyed as a pair.
 */
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/ProbeOnHubFixture.h"

#include "CrossPlatform/controlbar/StartConditionsQAdapter.h"
#include "CrossPlatform/controlbar/StopConditionsQAdapter.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStopCondition.h"
#include "framework/core/language/ZResourceManager.h"

#include "tests/support/QtPrinters.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QVariant>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// The bound of the number editors: an infinite threshold or delay is shown as this value, and the
// threshold's metadata gives it as the maximum.
constexpr double Largest = 3.4028234663852886e38;

// Builds the value the DataSource property takes, with nothing but the id filled in.
ZDataTokenProperty TokenOf(const QUuid& euid)
{
    ZDataTokenProperty token;
    token.SetEUID(euid);
    return token;
}

// Carries an index without names. That is enough for a write, since the adapter supplies the names
// itself when the property is read back.
ZListType Choice(int index)
{
    return ZListType(index, {});
}

// The start and stop conditions of the active settings beside the probe on the real hub, with
// the adapters the recording-conditions dialog builds over them.
class ConditionsAdapterTest : public ProbeOnHubFixture
{
protected:
    void SetUp() override
    {
        ProbeOnHubFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so this check
        // keeps the lines below from using a hub that did not come up.
        if (HasFatalFailure())
            return;
        // The tests compare names and metadata with resource strings, which have to be loaded
        // first.
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        mStart = &mControl->GetActiveSettings()->GetStartCondition();
        mStop = &mControl->GetActiveSettings()->GetStopCondition();
        // Checked before the next line dereferences it; the id is kept because nearly every
        // measurement test names this source.
        ASSERT_NE(VoltsMirror(), nullptr);
        mVolts = VoltsMirror()->GetEUID();
    }
    void TearDown() override
    {
        // The adapters write into the conditions when they go, so they have to be gone before the
        // base fixture takes the hub down. After a test that has already closed them this does
        // nothing.
        Close();
        ProbeOnHubFixture::TearDown();
    }
    // Builds the stop adapter first because the start adapter is given a pointer to it. Call Close
    // before opening again: assigning a new stop adapter would destroy the old one while the
    // previous start adapter still points to it.
    void Open(bool remoteLogging = false)
    {
        mStopAdapter = std::make_unique<StopConditionsQAdapter>(mStop, nullptr, remoteLogging);
        mStartAdapter = std::make_unique<StartConditionsQAdapter>(
            mStart, QUuid(), mStopAdapter.get(), nullptr, remoteLogging);
    }
    // As the dialog's caller does: the start adapter first.
    void Close()
    {
        // Destroying an adapter writes its edits back, and the start adapter holds a raw pointer
        // to the stop adapter, so it must not outlive it.
        mStartAdapter.reset();
        mStopAdapter.reset();
    }
    static QDomElement Saved(ZStartStopCondition& condition)
    {
        // Static so that the document outlives the elements returned to the tests. Each call
        // creates a separate element that is not appended to it, so results do not mix.
        static QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("Condition"));
        condition.Save(element);
        return element;
    }
    // The id that makes a condition a timed one: an active condition on this source is shown with
    // type index 2, one on another source with index 1.
    static QUuid TimerId() { return ZDataRepository::Instance()->GetTimer()->GetEUID(); }
    // Asks for the metadata by method name and parses the XML that comes back. The result is a
    // snapshot, so a test has to call this again after a write to see its effect.
    ZMetaDataAttributes Meta(QObject* adapter, const char* name) const
    {
        QString xml;
        QMetaObject::invokeMethod(
            adapter, "GetMetaData", Q_RETURN_ARG(QString, xml), Q_ARG(QString, QString::fromLatin1(name)));
        return ZMetaDataAttributes::Read(QString::fromLatin1(name), xml);
    }
    static QString Text(int id) { return ZResourceManager::GetString(id); }
    // Writes through the meta-object, as the property panel does.
    template <typename T> static void Write(QObject* adapter, const char* name, const T& value)
    {
        // setProperty returns false for a name the adapter does not declare or a value it cannot
        // convert, so a mistyped name fails here with the name in the message. The assertion
        // leaves only this helper; the calling test goes on.
        ASSERT_TRUE(adapter->setProperty(name, QVariant::fromValue(value))) << name;
    }

    // Both conditions belong to the active settings and are only borrowed here; they stay the same
    // objects across Open and Close.
    ZStartStopCondition* mStart = nullptr;
    ZStartStopCondition* mStop = nullptr;
    QUuid mVolts;
    // Members are destroyed in reverse order of declaration, which would take the stop adapter
    // first, so the fixture relies on Close in TearDown for the right order.
    std::unique_ptr<StartConditionsQAdapter> mStartAdapter;
    std::unique_ptr<StopConditionsQAdapter> mStopAdapter;
};

TEST_F(ConditionsAdapterTest, AMeasurementStartWrittenInThePanelIsSavedWithTheExperiment)
{
    Open();
    Write(mStartAdapter.get(), "ConditionType", Choice(1));
    Write(mStartAdapter.get(), "DataSource", TokenOf(mVolts));
    Write(mStartAdapter.get(), "ValueBehavior", Choice(0));
    Write(mStartAdapter.get(), "ValueThreshold", ZDoubleType(2.5));
    Write(mStartAdapter.get(), "KeepPreStartData", true);
    Write(mStartAdapter.get(), "KeepPreStartDataTimeSpan", 1.5);
    // Nothing reaches the condition while the panel is open.
    EXPECT_FALSE(mStart->GetActive());
    // Read before closing, so that the difference of one further down is the use the condition
    // takes of its source during the write-back.
    const int uses = VoltsMirror()->GetUseCount();
    Close();

    const QDomElement saved = Saved(*mStart);
    EXPECT_EQ(saved.attribute(QStringLiteral("Active")), QStringLiteral("1"));
    EXPECT_EQ(QUuid(saved.attribute(QStringLiteral("DataSource"))), mVolts);
    // The behaviour is saved by name, not by its index in the panel's list: index 0 becomes
    // PositiveEdge.
    EXPECT_EQ(saved.attribute(QStringLiteral("Behavior")), QStringLiteral("PositiveEdge"));
    EXPECT_DOUBLE_EQ(saved.attribute(QStringLiteral("Threshold")).toDouble(), 2.5);
    EXPECT_TRUE(mStart->GetKeepPreData());
    EXPECT_EQ(VoltsMirror()->GetUseCount(), uses + 1);

    // Read back, the panel shows what was written.
    Open();
    EXPECT_EQ(mStartAdapter->GetConditionType().GetIndex(), 1);
    EXPECT_EQ(mStartAdapter->GetDataSource().GetEUID(), mVolts);
    EXPECT_DOUBLE_EQ(mStartAdapter->GetValueThreshold().mNumber, 2.5);
    EXPECT_DOUBLE_EQ(mStartAdapter->GetKeepPreStartDataTimeSpan(), 1.5);
    EXPECT_TRUE(mStartAdapter->GetKeepPreStartData());
}

TEST_F(ConditionsAdapterTest, NothingIsWrittenBackWhenTheCallerSaysSoOrNothingWasEdited)
{
    Open();
    Write(mStartAdapter.get(), "ConditionType", Choice(1));
    Write(mStartAdapter.get(), "DataSource", TokenOf(mVolts));
    Write(mStopAdapter.get(), "aConditionType", Choice(2));
    // Set after the edits and just before closing, so it has to discard changes the adapters
    // already hold.
    mStartAdapter->setProperty("DoNotRetrieveData", true);
    mStopAdapter->setProperty("DoNotRetrieveData", true);
    Close();
    EXPECT_FALSE(mStart->GetActive());
    EXPECT_FALSE(mStop->GetActive());
    EXPECT_TRUE(mStart->GetDataSourceId().isNull());

    // A condition from a file with values the panel cannot show is shown as the nearest it can,
    // and left alone when the user changes nothing.
    mStart->SetActive(true);
    // Zero is the success result of SetDataSourceId.
    ASSERT_EQ(mStart->SetDataSourceId(mVolts), 0);
    mStart->SetThreshold(ZPhysicalQuantity(std::numeric_limits<double>::quiet_NaN(), 0));
    mStart->SetBehavior(Conditions::Equals);
    const ZDuration negative(-4.0, 256);
    mStart->SetDataLengths(ZStartStopCondition::DataLengths(negative, negative));
    Open();
    EXPECT_DOUBLE_EQ(mStartAdapter->GetValueThreshold().mNumber, 0.0);
    EXPECT_DOUBLE_EQ(mStartAdapter->GetKeepPreStartDataTimeSpan(), 0.0);
    // Equals has no entry in the panel's list, so no row is selected.
    EXPECT_EQ(mStartAdapter->GetValueBehavior().GetIndex(), -1);
    Close();
    // The panel showed 0 for this threshold and for the span, yet without an edit neither is
    // written back. NaN is unequal even to itself, hence isnan in place of a comparison.
    EXPECT_TRUE(std::isnan(mStart->GetThreshold().GetRealValue()));
    EXPECT_EQ(mStart->GetBehavior(), int(Conditions::Equals));
    EXPECT_DOUBLE_EQ(mStart->GetDataLengths().first.GetRealValue(), -4.0);
}

// Values out of the editors' reach, read from a file.
TEST_F(ConditionsAdapterTest, ThresholdsAndDelaysFromAFileAreShownWithinTheEditorsBounds)
{
    // One stored threshold feeds two editors with different ranges. The threshold editor accepts
    // negative values, the delay editor starts at zero: -3.0 is shown as -3.0 in the first and 0.0
    // in the second, and infinity as Largest in both.
    const struct
    {
        const char* mName;
        double mThreshold;
        double mShownThreshold;
        double mShownDelay;
    } rows[] = {
        { "not a number", std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0 },
        { "endless", std::numeric_limits<double>::infinity(), Largest, Largest },
        { "endless below", -std::numeric_limits<double>::infinity(), -Largest, 0.0 },
        { "negative", -3.0, -3.0, 0.0 },
        { "ordinary", 7.25, 7.25, 7.25 },
    };
    mStart->SetActive(true);
    // With the data timer as source the condition is a time start, so its threshold is read as the
    // start delay too.
    ASSERT_EQ(mStart->SetDataSourceId(TimerId()), 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mName);
        mStart->SetThreshold(ZPhysicalQuantity(row.mThreshold, 0));
        Open();
        EXPECT_EQ(mStartAdapter->GetConditionType().GetIndex(), 2);
        EXPECT_DOUBLE_EQ(mStartAdapter->GetValueThreshold().mNumber, row.mShownThreshold);
        EXPECT_DOUBLE_EQ(mStartAdapter->GetStartDelay(), row.mShownDelay);
        // The stop condition is not touched by the rows, so its delay stays at zero.
        EXPECT_DOUBLE_EQ(mStopAdapter->GetStopDelay(), 0.0);
        // Closing without an edit leaves the condition active on the timer, so the next row need
        // only replace the threshold before opening again.
        Close();
    }
}

// Choosing a measurement without choosing which leaves the recording starting at once.
TEST_F(ConditionsAdapterTest, AMeasurementStartWithoutASourceIsSavedInactive)
{
    // Starts from an active time condition, so the inactive state and the null source at the end
    // must come from the write-back and not from defaults.
    mStart->SetActive(true);
    ASSERT_EQ(mStart->SetDataSourceId(TimerId()), 0);
    Open();
    Write(mStartAdapter.get(), "ConditionType", Choice(1));
    Write(mStartAdapter.get(), "DataSource", ZDataTokenProperty());
    Close();
    const QDomElement saved = Saved(*mStart);
    EXPECT_EQ(saved.attribute(QStringLiteral("Active")), QStringLiteral("0"));
    EXPECT_TRUE(mStart->GetDataSourceId().isNull());
}

TEST_F(ConditionsAdapterTest, ATimeStartWritesTheDelayAsThresholdAndOffsetOnTheDataTimer)
{
    // Both presets are the opposite of what a time start must leave behind, so the checks below
    // show that they were overwritten.
    mStart->SetBehavior(Conditions::IsBelow);
    mStart->SetKeepPreData(true);
    Open();
    Write(mStartAdapter.get(), "ConditionType", Choice(2));
    Write(mStartAdapter.get(), "StartDelay", 5.0);
    // Keeping earlier data does not go with a time start: the write is accepted, but the condition
    // ends up with it off.
    Write(mStartAdapter.get(), "KeepPreStartData", true);
    Close();
    EXPECT_TRUE(mStart->GetActive());
    EXPECT_EQ(mStart->GetDataSourceId(), TimerId());
    EXPECT_DOUBLE_EQ(mStart->GetThreshold().GetRealValue(), 5.0);
    EXPECT_DOUBLE_EQ(mStart->GetOffset().GetRealValue(), 5.0);
    EXPECT_EQ(mStart->GetBehavior(), int(Conditions::PositiveEdge));
    EXPECT_FALSE(mStart->GetKeepPreData());

    Open();
    EXPECT_EQ(mStartAdapter->GetConditionType().GetIndex(), 2);
    // The timer is an internal source: the condition names it, but the panel shows a null source
    // and the delay editor in place of the source editor.
    EXPECT_TRUE(mStartAdapter->GetDataSource().GetEUID().isNull());
    EXPECT_EQ(Meta(mStartAdapter.get(), "StartDelay").Value("visible"), QStringLiteral("true"));
    EXPECT_EQ(Meta(mStartAdapter.get(), "DataSource").Value("visible"), QStringLiteral("false"));
}

TEST_F(ConditionsAdapterTest, RemoteLoggingHasNoTimeStartAndItsStopIndexOneIsATime)
{
    Open(true);
    EXPECT_EQ(mStartAdapter->GetConditionType().GetNames(), QStringList({ Text(10987), Text(10989) }));
    EXPECT_EQ(mStopAdapter->GetConditionType().GetNames(), QStringList({ Text(10987), Text(10990) }));
    // The logging interface always triggers itself.
    EXPECT_TRUE(mStartAdapter->GetUseHardwareTriggering());
    EXPECT_EQ(
        Meta(mStartAdapter.get(), "DataSource").Value("showHWTriggerMeasurement"), QStringLiteral("true"));
    Write(mStopAdapter.get(), "aConditionType", Choice(1));
    Write(mStopAdapter.get(), "aStopDelay", 30.0);
    // The remote list goes straight from none to time, so its index 1 has to be translated:
    // EffectiveType gives 2, the index a time start has in the full list. Using the raw index
    // would make this a measurement stop.
    EXPECT_EQ(mStopAdapter->EffectiveType(), 2);
    Close();
    EXPECT_TRUE(mStop->GetActive());
    EXPECT_EQ(mStop->GetDataSourceId(), TimerId());
    EXPECT_DOUBLE_EQ(mStop->GetThreshold().GetRealValue(), 30.0);
    // No test line wrote this flag; with remote logging it is on from the start and saved with the
    // stop condition.
    EXPECT_TRUE(mStop->GetUseHardwareTriggering());
}

// Hardware triggering is offered for a measurement whose interface can trigger itself; a level
// test cannot go with it, nor a stop on a measurement.
TEST_F(ConditionsAdapterTest, HardwareTriggeringLimitsTheBehavioursAndTheStopSide)
{
    // Triggering is possible but not required, so the flag stays off until the user sets it. With
    // both arguments true, as in a later test, choosing the source is enough to turn it on.
    mInterface->AnswerHardwareTrigger(true, false);
    Open();
    Write(mStartAdapter.get(), "ConditionType", Choice(1));
    Write(mStartAdapter.get(), "DataSource", TokenOf(mVolts));
    EXPECT_FALSE(mStartAdapter->GetUseHardwareTriggering());
    EXPECT_EQ(Meta(mStartAdapter.get(), "UseHardwareTriggering").Value("visible"), QStringLiteral("true"));
    EXPECT_EQ(Meta(mStartAdapter.get(), "UseHardwareTriggering").Value("enabled"), QStringLiteral("true"));
    // Picks the last of four behaviours on purpose: hardware triggering cuts the list to two,
    // index 3 no longer exists, and the selection has to fall back to 0.
    Write(mStartAdapter.get(), "ValueBehavior", Choice(3));
    EXPECT_EQ(mStartAdapter->GetValueBehavior().GetNames().size(), 4);

    // The start adapter passes the flag on to the stop adapter, which then asks its panel to
    // rebuild. The check below wants at least one such signal, not an exact number.
    QSignalSpy reinitialized(mStopAdapter.get(), &StopConditionsQAdapter::ReinitializePropertyUI);
    Write(mStartAdapter.get(), "UseHardwareTriggering", true);
    EXPECT_TRUE(mStartAdapter->GetUseHardwareTriggering());
    EXPECT_TRUE(mStopAdapter->GetHardwareTriggeringMirror());
    EXPECT_FALSE(reinitialized.isEmpty());
    EXPECT_EQ(mStartAdapter->GetValueBehavior().GetNames(), QStringList({ Text(11000), Text(11001) }));
    EXPECT_EQ(mStartAdapter->GetValueBehavior().GetIndex(), 0);
    // A measurement start lets the stop side be edited.
    EXPECT_EQ(Meta(mStopAdapter.get(), "aConditionType").Value("enabled"), QStringLiteral("true"));

    // A stop on a measurement turns hardware triggering off and disables its editor.
    Write(mStopAdapter.get(), "aConditionType", Choice(1));
    // Here the influence runs the other way, from the stop adapter to the start adapter, and the
    // list of behaviours grows back to four.
    EXPECT_FALSE(mStartAdapter->GetUseHardwareTriggering());
    EXPECT_EQ(Meta(mStartAdapter.get(), "UseHardwareTriggering").Value("enabled"), QStringLiteral("false"));
    EXPECT_EQ(mStartAdapter->GetValueBehavior().GetNames().size(), 4);
}

// The logging interface triggers itself whatever the start, so the stop follows only a measurement
// start: with none or a time start it is shown but cannot be edited.
TEST_F(ConditionsAdapterTest, WithHardwareTriggeringTheStopFollowsOnlyAMeasurementStart)
{
    Open(true);
    // The rest is about hardware triggering being on, so the test ends here if remote logging did
    // not bring it.
    ASSERT_TRUE(mStopAdapter->GetHardwareTriggeringMirror());
    Write(mStartAdapter.get(), "ConditionType", Choice(0));
    EXPECT_EQ(Meta(mStopAdapter.get(), "aConditionType").Value("visible"), QStringLiteral("true"));
    EXPECT_EQ(Meta(mStopAdapter.get(), "aConditionType").Value("enabled"), QStringLiteral("false"));
    EXPECT_EQ(Meta(mStopAdapter.get(), "aStopDelay").Value("enabled"), QStringLiteral("false"));
    // The measurement start is completed with its source before the stop editors are expected to
    // be enabled.
    Write(mStartAdapter.get(), "ConditionType", Choice(1));
    Write(mStartAdapter.get(), "DataSource", TokenOf(mVolts));
    EXPECT_EQ(Meta(mStopAdapter.get(), "aConditionType").Value("enabled"), QStringLiteral("true"));
    EXPECT_EQ(Meta(mStopAdapter.get(), "aStopDelay").Value("enabled"), QStringLiteral("true"));
}

TEST_F(ConditionsAdapterTest, AMeasurementThatMustTriggerItselfTurnsHardwareTriggeringOn)
{
    mInterface->AnswerHardwareTrigger(true, true);
    Open();
    Write(mStartAdapter.get(), "ConditionType", Choice(1));
    Write(mStartAdapter.get(), "DataSource", TokenOf(mVolts));
    // Turned on by choosing the source alone; the property itself is not written.
    EXPECT_TRUE(mStartAdapter->GetUseHardwareTriggering());
    Close();
    EXPECT_TRUE(mStart->GetUseHardwareTriggering());
    // The flag reaches the stop condition as well, although no stop property was edited.
    EXPECT_TRUE(mStop->GetUseHardwareTriggering());
}

// Deleting the measurement the start condition names while the dialog is open resets the
// condition at once; the stop condition on another source stays.
TEST_F(ConditionsAdapterTest, DeletingTheWatchedSourceResetsTheConditionAtOnce)
{
    // A user-entered source can be deleted by itself, leaving the probe's measurement for the stop
    // condition.
    const ZDataToken entered
        = ZDataRepository::Instance()->CreateUserEnteredData(QStringLiteral("Force"), 0, 0, 0);
    ASSERT_FALSE(entered.GetEUID().isNull());
    mStart->SetActive(true);
    ASSERT_EQ(mStart->SetDataSourceId(entered.GetEUID()), 0);
    mStop->SetActive(true);
    ASSERT_EQ(mStop->SetDataSourceId(mVolts), 0);
    Open();
    EXPECT_EQ(mStartAdapter->GetConditionType().GetIndex(), 1);
    ASSERT_TRUE(ZDataRepository::Instance()->DeleteDataSource(entered.GetEUID(), true));
    // Checked while the adapters are still open, so the reset comes from the deletion and not from
    // the write-back on closing.
    EXPECT_FALSE(mStart->GetActive());
    EXPECT_TRUE(mStart->GetDataSourceId().isNull());
    EXPECT_TRUE(mStop->GetActive());
    EXPECT_EQ(mStop->GetDataSourceId(), mVolts);
}

TEST_F(ConditionsAdapterTest, MetadataFollowsTheChosenKindOfCondition)
{
    Open();
    // A name the adapter does not know still gets the general attributes, such as the category,
    // and not an empty set.
    const ZMetaDataAttributes unknown = Meta(mStartAdapter.get(), "SomethingElse");
    EXPECT_EQ(unknown.Value("Category"), Text(12110));
    EXPECT_TRUE(unknown.IsFacing(1));
    EXPECT_EQ(Meta(mStopAdapter.get(), "aStopDelay").Value("Category"), Text(12118));

    EXPECT_EQ(Meta(mStartAdapter.get(), "ValueThreshold").Value("visible"), QStringLiteral("false"));
    Write(mStartAdapter.get(), "ConditionType", Choice(1));
    EXPECT_EQ(Meta(mStartAdapter.get(), "DataSource").Value("visible"), QStringLiteral("true"));
    // The type alone is not enough: the threshold appears once a source has been chosen too.
    EXPECT_EQ(Meta(mStartAdapter.get(), "ValueThreshold").Value("visible"), QStringLiteral("false"));
    Write(mStartAdapter.get(), "DataSource", TokenOf(mVolts));
    const ZMetaDataAttributes threshold = Meta(mStartAdapter.get(), "ValueThreshold");
    EXPECT_EQ(threshold.Value("visible"), QStringLiteral("true"));
    EXPECT_EQ(threshold.Value("enabled"), QStringLiteral("true"));
    EXPECT_EQ(threshold.Value("displayName"), Text(10991));
    EXPECT_DOUBLE_EQ(threshold.Value("maximum").toDouble(), Largest);
    // The time span depends on KeepPreStartData and shows up only after that is switched on.
    EXPECT_EQ(
        Meta(mStartAdapter.get(), "KeepPreStartDataTimeSpan").Value("visible"), QStringLiteral("false"));
    Write(mStartAdapter.get(), "KeepPreStartData", true);
    const ZMetaDataAttributes span = Meta(mStartAdapter.get(), "KeepPreStartDataTimeSpan");
    EXPECT_EQ(span.Value("visible"), QStringLiteral("true"));
    EXPECT_EQ(span.Value("precision"), QStringLiteral("3"));
    EXPECT_EQ(span.Value("singleStep"), QStringLiteral("1"));
    EXPECT_FALSE(span.Value("suffix").isEmpty());
    // This interface was not told to offer hardware triggering, so the editor stays hidden even
    // with a measurement chosen.
    EXPECT_EQ(Meta(mStartAdapter.get(), "UseHardwareTriggering").Value("visible"), QStringLiteral("false"));
    // The help text is put together from two resource strings, so it is compared with the same
    // join.
    EXPECT_EQ(Meta(mStopAdapter.get(), "aConditionType").Value("whatsThis"),
        ZResourceManager::GetJoinedStrings(12119, 13550, true));
}

} // namespace
