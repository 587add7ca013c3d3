/*
 * Checks that an association tracks open frames separately for each data set it follows. The
 * fixture registers the measurement services before the test body, which then attaches an
 * association to a TestMeasurement, raises frame events on its data sets by hand and asks the
 * association which frames are completed. Frames are closed in turn by completion, by deletion of
 * the set, by following another id and by Detach.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/association/TestMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociationContainer.h"

// Which followed data sets an association reports between their frame start and frame end.
namespace {
// An owner that takes every notice and does nothing with it.
class SilentOwner : public ZDataAssociationContainer
{
public:
    // Empty bodies are enough because the test reads the frame state from the association itself,
    // not from the notices.
    void OnBaseUnitChanged(ZDataAssociation&, ZData::ZUnitChangedEventArgs&) override { }
    void OnDefaultUnitChanged(ZDataAssociation&, ZData::ZUnitChangedEventArgs&) override { }
    void OnDataSetAdded(ZDataAssociation&, ZData::ZDataSetAddedEventArgs&) override { }
    void OnDataSetDeleted(ZDataAssociation&, ZData::ZDataSetDeletedEventArgs&) override { }
    void OnDataSetUndeleted(ZDataAssociation&, ZData::ZDataSetUndeletedEventArgs&) override { }
    void OnDataSetReplaced(ZDataAssociation&, ZData::ZDataSetAddedEventArgs&) override { }
    void OnDataSetsTrackRunsChanged(ZDataAssociation&, ZData::ZDataSetsTrackRunsChangedEventArgs&) override {
    }
    void OnSingletonValueChanged(ZDataAssociation&, ZData::ZDataSetSingletonValueChangedEventArgs&) override
    {
    }
    void OnTrialAdded(ZDataAssociation&, ZData::TrialEventArgs&) override { }
    void OnTrialDeleted(ZDataAssociation&, ZData::TrialEventArgs&) override { }
    void OnTrialUndeleted(ZDataAssociation&, ZData::TrialEventArgs&) override { }
    void OnSourceDeleted(ZDataAssociation&, ZData::ZDataSourceDeletedEventArgs&) override { }
    void OnSourceUndeleted(ZDataAssociation&, ZData::ZDataSourceUndeletedEventArgs&) override { }
    void OnDataSetChanged(ZDataAssociation&, ZDataSet&, ZData::ZDataChangedEventArgs&) override { }
    void OnDataSetCleared(ZDataAssociation&, ZDataSet&, ZData::ZDataChangedEventArgs&) override { }
    void OnDataSetFrameStarted(ZDataAssociation&, ZDataSet&) override { }
    void OnDataSetFrameCompleted(ZDataAssociation&, ZDataSet&) override { }
};

class ZDataAssociationFramesTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        // Registration passes a pointer to a fixture member, so TearDown has to withdraw it before
        // the fixture is destroyed.
        IDataMeasurementServices::Register(&mServices);
    }
    void TearDown() override { IDataMeasurementServices::Register(nullptr); }

    TestMeasurementServices mServices;
    SilentOwner mOwner;
};
} // namespace

TEST_F(ZDataAssociationFramesTest, EachFollowedDataSetHasItsOwnFrameOpenUntilItCompletesOrGoes)
{
    TestMeasurement source;
    ZDataSet* run1 = source.AddDataSet(1);
    ZDataSet* run2 = source.AddDataSet(2);
    // The ids are copied so that the association can still be asked about a set after it has left
    // the measurement.
    const QUuid id1 = run1->GetID();
    const QUuid id2 = run2->GetID();
    // Declared after the source, so it is destroyed first, while the measurement it was attached
    // to still exists.
    ZDataAssociation association(&mOwner);
    ASSERT_TRUE(association.Attach(&source));
    // A followed set whose frame has never started counts as completed.
    EXPECT_TRUE(association.IsFrameCompleted(id1));

    // Both frames open and only run 1's closes, which leaves run 2's open. With one flag shared by
    // both sets, run 1's completion would also have closed run 2's frame.
    run1->FrameStarted.Raise(*run1);
    run2->FrameStarted.Raise(*run2);
    run1->FrameCompleted.Raise(*run1);
    EXPECT_TRUE(association.IsFrameCompleted(id1));
    EXPECT_FALSE(association.IsFrameCompleted(id2));
    EXPECT_FALSE(association.IsFrameCompleted()) << "run 2's frame is open";

    // A data set deleted, for undo or for good, has no frame open any more.
    source.RemoveDataSet(id2, true);
    // Run 2 never raised FrameCompleted; its deletion alone closes the frame, though the object
    // lives on in the source for undo.
    EXPECT_TRUE(association.IsFrameCompleted(id2));
    EXPECT_TRUE(association.IsFrameCompleted());

    // Nor has one the association no longer follows, or any after Detach.
    run1->FrameStarted.Raise(*run1);
    // A fresh id matches neither run, so run 1 is dropped while its frame is open.
    association.SetDataSetID(QUuid::createUuid());
    EXPECT_TRUE(association.IsFrameCompleted(id1));
    // Clearing the chosen id lets run 1 be followed again, so that its next frame is open when
    // Detach is called.
    association.SetDataSetID(QUuid());
    run1->FrameStarted.Raise(*run1);
    association.Detach();
    EXPECT_TRUE(association.IsFrameCompleted(id1));
}
