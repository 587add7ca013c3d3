/*
 * Checks how the time measurements of the repository behave: the two masters, reached through
 * MasterTime() and GetMasterDateTime(), and the followers made from them through
 * CreateBundleIndependentSource. The tests change a master, a follower or a registered source and
 * then read the effect on the other side, through getters or through listeners that count notices.
 * They lean on the fixture for the repository, for sources with runs and for reading times back. A
 * source gets its runs through AddRun before Register, and only then are the mirrored data sets
 * looked at. Pointers obtained before Repository().Reset() are not used after it.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/measurements/IndependentFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomDocument>

namespace {
// Counts the notices of a source that a time follower relays.
class SourceNotices : public ZEventHandlerHost
{
public:
    // The counters belong to the listener, not to the source, so two sources heard by one listener
    // would be added together. Tests that compare a master with its follower therefore use one
    // listener for each.
    void Listen(ZData::IDataSource& source)
    {
        source.NumberFormatterChanged.AddHandler(ZTwoArgDelegate(this, &SourceNotices::OnFormat));
        source.NameChanged.AddHandler(ZTwoArgDelegate(this, &SourceNotices::OnName));
        source.DefaultUnitChanged.AddHandler(ZTwoArgDelegate(this, &SourceNotices::OnUnit));
    }
    int mFormats = 0;
    int mNames = 0;
    int mUnits = 0;

private:
    void OnFormat(ZData::IDataSource&, ZData::ZNumberFormatterChangedEventArgs&) { ++mFormats; }
    void OnName(ZData::IDataSource&, ZData::ZNameChangedEventArgs&) { ++mNames; }
    void OnUnit(ZData::IDataSource&, ZData::ZUnitChangedEventArgs&) { ++mUnits; }
};

class ZTimeMeasurementTest : public IndependentMeasurementTest
{
protected:
    // The cast gives null when the repository returns something other than a ZTimeMeasurement, and
    // callers use the result unchecked. It is called with kinds 1 and 2; the test that goes
    // through kinds 1 to 4 asks the repository itself and keeps the interface pointer.
    ZTimeMeasurement* MakeFollower(int32_t kind = 1)
    {
        return dynamic_cast<ZTimeMeasurement*>(Repository().CreateBundleIndependentSource(kind, nullptr));
    }
};

TEST_F(ZTimeMeasurementTest, TheTwoMastersMakeThePreviewRowOnce)
{
    ZDataParameterManager* manager = ZDataParameterManager::Instance();
    // Both masters exist by now, so a count of 1 shows that the second one found the row instead
    // of adding another.
    EXPECT_EQ(manager->GetRunCount(), 1u);
    EXPECT_EQ(manager->GetRunRowId(ZTimeMeasurement::PreviewRunNumber), ZDataMeasurement::PreviewDataSetId());
    QVariant value;
    ASSERT_EQ(manager->GetRunParameterValue(
                  value, ZTimeMeasurement::PreviewRunNumber, BuiltInParameterIds[RunNameParameter]),
        0);
    EXPECT_EQ(value.toString(), ZTimeMeasurement::PreviewRunNameText());
    ASSERT_EQ(manager->GetRunParameterValue(
                  value, ZTimeMeasurement::PreviewRunNumber, BuiltInParameterIds[RecordingModeParameter]),
        0);
    EXPECT_EQ(value.toInt(), 1);

    struct Case
    {
        ZTimeMeasurement* measurement;
        int32_t kind;
        int32_t unit;
        double interval;
        bool hidden;
    };
    // The follower is of kind 2, so it shares kind and unit with the date-time master, but differs
    // from it by an interval of 0.1 instead of 1.0 and by being hidden.
    ZTimeMeasurement* follower = MakeFollower(2);
    for (const Case& c : { Case { &MasterTime(), 1, 256, 1.0, false },
             Case { Repository().GetMasterDateTime(), 2, 0, 1.0, false },
             Case { follower, 2, 0, 0.1, true } }) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.measurement->GetIndependentKind(), c.kind);
        EXPECT_EQ(c.measurement->GetDefaultUnit(), c.unit);
        EXPECT_EQ(c.measurement->GetFixedInterval(), c.interval);
        EXPECT_EQ(c.measurement->IsHidden(), c.hidden);
        ZDataSet* preview = c.measurement->GetDataSet(ZDataMeasurement::PreviewDataSetId());
        ASSERT_NE(preview, nullptr);
        // Group number -2 marks the preview data set here; the hand-made added notice in a later
        // test carries the same number.
        EXPECT_EQ(int32_t(preview->GetDataGroupNumber()), -2);
    }
    EXPECT_EQ(follower->GetLongName(), Repository().GetMasterDateTime()->GetLongName());
}

TEST_F(ZTimeMeasurementTest, FormatsAndTheMastersNoticesReachTheFollowers)
{
    ZTimeMeasurement* follower = MakeFollower();
    SourceNotices master;
    SourceNotices own;
    master.Listen(MasterTime());
    own.Listen(*follower);
    // The same format again is still a change notice.
    MasterTime().SetNumberFormatter(MasterTime().GetNumberFormatter());
    EXPECT_EQ(master.mFormats, 1);
    EXPECT_EQ(own.mFormats, 1);
    ZNumberFormatter format = follower->GetNumberFormatter();
    format.SetFixedDecimals(5);
    // Setting a format on a follower also changes its master. The count goes from 1 to 2 when the
    // master's notice is relayed, then to 3 with the follower's own; the master's 5 decimals below
    // confirm the path.
    follower->SetNumberFormatter(format);
    EXPECT_EQ(own.mFormats, 3) << "relayed from the master and raised itself";
    EXPECT_EQ(MasterTime().GetNumberFormatter().GetFixedDecimals(), 5);
    MasterTime().SetLongName("Clock");
    EXPECT_EQ(own.mNames, 1);
    EXPECT_EQ(follower->GetLongName(), "Clock");

    // Unit texts and generic types of time stay.
    MasterTime().SetCustomUnitString("ticks", 0);
    MasterTime().SetGenericType(7, "x", 0);
    // The values 7 and 9 differ from the type 1 and unit 256 already held, so an accepted change
    // would show in the getters or as a unit notice.
    MasterTime().SetGenericTypeAndUnit(7, 9, true, 0);
    EXPECT_EQ(MasterTime().GetDefaultUnit(), 256);
    EXPECT_EQ(MasterTime().GetGenericType(), 1);
    EXPECT_EQ(master.mUnits, 0);
}

TEST_F(ZTimeMeasurementTest, AFollowerFallsBackToItsMasterWhenItLosesItsOwnData)
{
    ZTimeMeasurement* follower = MakeFollower();
    follower->AttachToMasterIfUnassociated();
    ASSERT_EQ(follower->CountAssociations(), 1);
    EXPECT_TRUE(follower->FollowsReference(*follower->GetAssociation(0)));
    FollowedMeasurement* source = MakeSource();
    const QUuid run = QUuid::createUuid();
    AddRun(*source, run, 1, { 0.0, 0.2, 0.4 });
    Register(source);
    ZDataToken token = source->GetDataToken();
    // Narrows the token from the whole source to this one run before it is handed over.
    token.SetDataSetID(run);
    follower->AddAssociation(token);
    // Still one association: the added token took the place of the reference to the master instead
    // of joining it.
    ASSERT_EQ(follower->CountAssociations(), 1);
    EXPECT_FALSE(follower->FollowsReference(*follower->GetAssociation(0)));
    // The current data set mirrors the followed run.
    EXPECT_EQ(ReadTimes(*follower->GetDataSet(ZDataMeasurement::PreviewDataSetId())),
        (QVector<double> { 0.0, 0.2, 0.4 }));
    follower->RemoveAssociation(token);
    // Removing the last token of its own does not leave the follower empty. The count stays at 1,
    // and that one is the master reference again.
    ASSERT_EQ(follower->CountAssociations(), 1);
    EXPECT_TRUE(follower->FollowsReference(*follower->GetAssociation(0)));
}

TEST_F(ZTimeMeasurementTest, RunSymbolsAreSavedAndGivenBackOnceToTheirRuns)
{
    FollowedMeasurement* source = MakeSource();
    const QUuid one = QUuid::createUuid();
    const QUuid three = QUuid::createUuid();
    AddRun(*source, one, 1, { 0.0 });
    AddRun(*source, three, 3, { 0.0 });
    Register(source);
    ZDataSymbol symbol;
    symbol.Set(2, 40, 0xFF123456u);
    // Only run 3 gets a symbol of its own, yet the loop below expects a DataSymbol in the entry of
    // run 1 as well.
    MasterTime().GetDataSet(three)->SetSymbol(symbol);
    QDomDocument document;
    QDomElement element = document.createElement("DataSource");
    MasterTime().SaveSourceSettings(element);
    QStringList numbers;
    for (QDomElement child = element.firstChildElement("DataSetAttributes"); !child.isNull();
         child = child.nextSiblingElement("DataSetAttributes")) {
        numbers << child.attribute("DataGroupNumber");
        EXPECT_FALSE(child.firstChildElement("DataSymbol").isNull());
    }
    EXPECT_EQ(numbers, (QStringList { "1", "3" }));
    // A follower saves nothing.
    QDomElement followerElement = document.createElement("DataSource");
    MakeFollower()->SaveSourceSettings(followerElement);
    EXPECT_TRUE(followerElement.attributes().isEmpty());
    EXPECT_TRUE(followerElement.firstChild().isNull());

    // Malformed numbers read as 0; an entry without a symbol gives none.
    QDomElement bad = document.createElement("DataSetAttributes");
    bad.setAttribute("DataGroupNumber", "three");
    // The clone matters: appending the node itself would move it out of the entry of run 1, which
    // would then have no symbol to load. With it, key 0 comes from the malformed number, 1 and 3
    // from the real runs, and 9 is dropped.
    bad.appendChild(
        element.firstChildElement("DataSetAttributes").firstChildElement("DataSymbol").cloneNode());
    element.appendChild(bad);
    QDomElement bare = document.createElement("DataSetAttributes");
    bare.setAttribute("DataGroupNumber", "9");
    element.appendChild(bare);

    // Starts from new masters, so the symbols found below can only come from the loaded element.
    // The XML belongs to the local document and survives the reset.
    Repository().Reset();
    MasterTime().LoadSourceSettings(element);
    EXPECT_EQ(MasterTime().GetSavedDataSetSymbols().keys(), (QList<int32_t> { 0, 1, 3 }));
    FollowedMeasurement* again = MakeSource();
    AddRun(*again, three, 3, { 0.0 });
    Register(again);
    ASSERT_NE(MasterTime().GetDataSet(three), nullptr);
    EXPECT_EQ(MasterTime().GetDataSet(three)->GetSymbol(), symbol);
    // The saved entry is used up when run 3 arrives, so it is no longer waiting for another run of
    // that number.
    EXPECT_FALSE(MasterTime().GetSavedDataSetSymbols().contains(3));
}

TEST_F(ZTimeMeasurementTest, ThePreviewDataSetIsNeverAnnouncedAndResumingMaterialisesIntervals)
{
    ZTimeMeasurement* follower = MakeFollower();
    DataSetNoticeLog log;
    log.Listen(*follower);
    // Raised by hand with the preview id, because the follower has to hold this notice back
    // itself; the log must stay empty.
    ZData::ZDataSetAddedEventArgs preview(ZDataMeasurement::PreviewDataSetId(), 1, -2, nullptr);
    follower->RaiseDataSetAdded(preview);
    EXPECT_TRUE(log.Take().isEmpty());
    ZDataSet* current = follower->GetDataSet(ZDataMeasurement::PreviewDataSetId());
    // Checked before resuming, since the later expectation would prove nothing if the set had not
    // been evenly spaced. The same pointer is read afterwards, so the intervals must be turned
    // into values within the existing data set.
    ASSERT_TRUE(current->IsIndependentEvenlySpaced());
    follower->ResumeCollection(QUuid::createUuid(), 1);
    EXPECT_FALSE(current->IsIndependentEvenlySpaced());
}

TEST_F(ZTimeMeasurementTest, AResetWithFollowersOfEveryKindLeavesNoneReachingAGoneMaster)
{
    std::vector<ZData::IIndependentMeasurement*> followers;
    for (int32_t kind = 1; kind <= 4; ++kind)
        followers.push_back(Repository().CreateBundleIndependentSource(kind, nullptr));
    for (ZData::IIndependentMeasurement* follower : followers)
        ASSERT_NE(follower, nullptr);
    // The first follower is of kind 1, a time measurement, so the cast holds. Attaching it makes
    // sure that at least one follower refers to a master when the reset comes.
    dynamic_cast<ZTimeMeasurement*>(followers.front())->AttachToMasterIfUnassociated();
    FollowedMeasurement* source = MakeSource();
    AddRun(*source, QUuid::createUuid(), 1, { 0.0, 1.0 });
    Register(source);
    // The masters go before their followers; the followers still answer on their way out.
    Repository().Reset();
    EXPECT_EQ(Repository().GetSources().size(), 5);
    // Resets again with nothing made in between, so the teardown also runs from the state that the
    // first reset leaves.
    Repository().Reset();
}
} // namespace
