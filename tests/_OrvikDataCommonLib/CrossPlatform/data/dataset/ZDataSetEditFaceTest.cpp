/*
 * Drives a data set through its IDataEdit interface and checks three things after each group of
 * edits: the returned code, the rows read back, and the list of announced changes. A change is
 * written as first row, last row and kind, with an optional flag for edits that touch only
 * dependent values. TakeChanges hands over the changes heard so far and starts afresh, so each
 * expected list covers just the edits since the previous call. Edits that fail or alter nothing
 * must add no entry.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/EditFixtures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"

#include <functional>

using namespace ZData;

namespace {
class ZDataSetEditFaceTest : public StagingFolderTest
{
protected:
    // Times 0, 1, ... and values ten times the time.
    void Make(int count, bool readOnly = false, bool keepTrailingUnset = false)
    {
        // With keepTrailingUnset false the storage shrinks when its last value is cleared; with
        // true the unset row stays. The clearing test depends on this difference.
        auto* values = new ZDataCache(keepTrailingUnset);
        EXPECT_TRUE(values->Reserve(0));
        for (int i = 0; i < count; ++i)
            values->AppendValue(SetValue(i * 10.0));
        Adopt(MakeDataSet(MakeCache(Series(0, count)), values, &mContainer, readOnly));
    }

    void MakeTexts(const QStringList& texts)
    {
        Adopt(MakeDataSet(MakeCache(Series(0, texts.size())), MakeTextCache(texts), &mContainer));
    }

    // Makes a data set the one under test. The old listener goes first, because it is attached to
    // the data set that the move assignment destroys. The new one is attached to a data set that
    // is already filled, so its rows are not reported as changes.
    void Adopt(std::unique_ptr<ZDataSet> dataSet)
    {
        mListener.reset();
        mDataSet = std::move(dataSet);
        // Must be set again on each call, since the pointer does not own the data set and would
        // otherwise refer to the one just destroyed.
        mEdit = mDataSet.get();
        mListener = std::make_unique<EditListener>(*mDataSet);
    }

    QVector<double> Values() { return ReadValues(*mDataSet); }

    QVector<double> Times() { return ReadTimes(*mDataSet); }

    QStringList Texts()
    {
        QStringList texts;
        for (uint32_t i = 0; i < mDataSet->GetCount(); ++i) {
            ZTextValue text;
            mDataSet->GetDisplayValue(i, text);
            texts << text.GetText();
        }
        return texts;
    }

    // Members are destroyed in reverse order: the listener before the data set it listens to, and
    // the data set before the container it was made with.
    EditContainer mContainer;
    std::unique_ptr<ZDataSet> mDataSet;
    IDataEdit* mEdit = nullptr;
    std::unique_ptr<EditListener> mListener;
};
} // namespace

TEST_F(ZDataSetEditFaceTest, VariantsAreWrittenAsTextsAndAnnouncedOnlyWhenTheyChange)
{
    MakeTexts({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    // The three verbs differ. Set appends when the index equals the count (3 here) and overwrites
    // inside the data, Write inserts before the row, and Replace only overwrites, so index 9 of
    // five rows is refused. The second "B" equals the stored text and is therefore not announced.
    EXPECT_EQ(mEdit->SetVariantAt(3, SetValue(3), QVariant(QStringLiteral("d"))), NoError);
    EXPECT_EQ(mEdit->SetVariantAt(1, SetValue(1), QVariant(QStringLiteral("B"))), NoError);
    EXPECT_EQ(mEdit->ReplaceVariantAt(1, SetValue(1), QVariant(QStringLiteral("B"))), NoError);
    EXPECT_EQ(mEdit->WriteVariantAt(0, SetValue(-1), QVariant(42)), NoError);
    EXPECT_EQ(Texts(),
        (QStringList { QStringLiteral("42"), QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("c"),
            QStringLiteral("d") }));
    EXPECT_EQ(mEdit->ReplaceVariantAt(9, SetValue(9), QVariant(1)), InvalidIndex);
    EXPECT_EQ(mListener->TakeChanges(),
        (QVector<EditChange> {
            { 3, 3, ChangeAppended }, { 1, 1, ChangeModified }, { 0, 0, ChangeInserted } }));

    // Into numbers: a variant that reads as the same number changes nothing.
    Make(3);
    EXPECT_EQ(mEdit->ReplaceVariantAt(2, SetValue(2), QVariant(20.0)), NoError);
    // The text is converted to the number 21.5 on its way into a number storage.
    EXPECT_EQ(mEdit->ReplaceVariantAt(2, SetValue(2), QVariant(QStringLiteral("21.5"))), NoError);
    EXPECT_EQ(Values(), (QVector<double> { 0, 10, 21.5 }));
    EXPECT_EQ(mListener->TakeChanges(), (QVector<EditChange> { { 2, 2, ChangeModified } }));
}

TEST_F(ZDataSetEditFaceTest, ValueAtIndependentReplacesAnEqualTimeOrInsertsInOrder)
{
    Make(5);
    // Time 2 exists, so row 2 is overwritten. 2.5 falls between 2 and 3 and is inserted as row 3,
    // which makes six rows. 10 lies past the last time and is appended as row 6.
    EXPECT_EQ(mEdit->SetValueAtIndependent(SetValue(2), SetValue(99)), NoError);
    EXPECT_EQ(mEdit->SetValueAtIndependent(SetValue(2.5), SetValue(7)), NoError);
    EXPECT_EQ(mEdit->SetValueAtIndependent(SetValue(10), SetValue(1)), NoError);
    EXPECT_EQ(Times(), (QVector<double> { 0, 1, 2, 2.5, 3, 4, 10 }));
    EXPECT_EQ(Values(), (QVector<double> { 0, 10, 99, 7, 30, 40, 1 }));
    EXPECT_EQ(mListener->TakeChanges(),
        (QVector<EditChange> {
            { 2, 2, ChangeModified }, { 3, 3, ChangeInserted }, { 6, 6, ChangeAppended } }));
}

TEST_F(ZDataSetEditFaceTest, BlocksAppendAtTheEndAndInsertInside)
{
    Make(3);
    EXPECT_EQ(mEdit->WriteBlocks(3, { SetValue(3), SetValue(4) }, { SetValue(30), SetValue(40) }), NoError);
    EXPECT_EQ(mEdit->WriteBlocks(1, { SetValue(0.5) }, { SetValue(5) }), NoError);
    // An empty block succeeds without an event, while one time against two values is refused
    // before any row changes.
    EXPECT_EQ(mEdit->WriteBlocks(1, {}, {}), NoError);
    EXPECT_EQ(mEdit->WriteBlocks(1, { SetValue(0.5) }, { SetValue(5), SetValue(6) }), InvalidOperation);
    EXPECT_EQ(Times(), (QVector<double> { 0, 0.5, 1, 2, 3, 4 }));
    EXPECT_EQ(Values(), (QVector<double> { 0, 5, 10, 20, 30, 40 }));
    EXPECT_EQ(mListener->TakeChanges(),
        (QVector<EditChange> { { 3, 4, ChangeAppended }, { 1, 1, ChangeInserted } }));

    EXPECT_EQ(mDataSet->ReplaceAllValues({ SetValue(7) }, { SetValue(70) }), NoError);
    EXPECT_EQ(Values(), (QVector<double> { 70 }));
}

TEST_F(ZDataSetEditFaceTest, WriteValuesOverwritesAcrossSegmentsAndTruncates)
{
    Make(10);
    EXPECT_EQ(
        mDataSet->WriteValues(0, { SetValue(0), SetValue(1), SetValue(2), SetValue(3) },
            { SetValue(1), SetValue(2), SetValue(3), SetValue(4) }, true, ZDataSet::EditPolicy::Checked),
        NoError);
    EXPECT_EQ(Values(), (QVector<double> { 1, 2, 3, 4 }));
    // Passing true cuts off the rows behind the block, leaving four. The change still spans the
    // old extent 0..9, because rows 4 to 9 are affected by disappearing.
    EXPECT_EQ(mListener->TakeChanges(), (QVector<EditChange> { { 0, 9, ChangeModified } }));
    EXPECT_EQ(
        mDataSet->WriteValues(0, {}, { SetValue(1) }, true, ZDataSet::EditPolicy::Checked), InvalidOperation);

    // Two segments of three: the write runs from the first into the second and past its end.
    Make(3);
    mDataSet->AppendSegment(MakeCache({ 30, 40, 50 }), MakeCache({ 3, 4, 5 }));
    // Follows AppendSegment so that the start indexes run on across both segments before rows are
    // addressed by index. Whatever has been announced up to here is discarded next.
    mDataSet->RenumberSegments();
    mListener->TakeChanges();
    EXPECT_EQ(mEdit->WriteValues(2, { SetValue(2), SetValue(3), SetValue(4), SetValue(5), SetValue(6) },
                  { SetValue(-2), SetValue(-3), SetValue(-4), SetValue(-5), SetValue(-6) }),
        NoError);
    EXPECT_EQ(Values(), (QVector<double> { 0, 10, -2, -3, -4, -5, -6 }));
    EXPECT_EQ(Times(), (QVector<double> { 0, 1, 2, 3, 4, 5, 6 }));
    // Row 2 lies in the first segment, rows 3 to 5 in the second, and row 6 is new. The write is
    // still announced as one modification, not split by segment or into a modified and an appended
    // part.
    EXPECT_EQ(mListener->TakeChanges(), (QVector<EditChange> { { 2, 6, ChangeModified } }));

    // Dependent values only: the times stay, the change says so.
    EXPECT_EQ(mEdit->WriteDependentValues(0, { SetValue(100), SetValue(101) }), NoError);
    EXPECT_EQ(Values(), (QVector<double> { 100, 101, -2, -3, -4, -5, -6 }));
    EXPECT_EQ(Times(), (QVector<double> { 0, 1, 2, 3, 4, 5, 6 }));
    // The fourth member is true when only dependent values were written.
    EXPECT_EQ(mListener->TakeChanges(), (QVector<EditChange> { { 0, 1, ChangeModified, true } }));
}

TEST_F(ZDataSetEditFaceTest, ClearingTheLastValueOfAShrinkingStorageIsADeletion)
{
    Make(5);
    // Clearing a row in the middle leaves it in place as unset. Clearing row 4, the last one, lets
    // the storage drop it, so the count falls from 5 to 4 and the change is a deletion.
    EXPECT_EQ(mEdit->ClearValueAt(2), NoError);
    EXPECT_EQ(mEdit->ClearValueAt(2), NoError); // already unset: nothing
    EXPECT_EQ(mEdit->ClearValueAt(4), NoError);
    EXPECT_EQ(mEdit->ClearValueAt(7), InvalidIndex);
    EXPECT_EQ(mDataSet->GetCount(), 4u);
    EXPECT_EQ(mListener->TakeChanges(),
        (QVector<EditChange> { { 2, 2, ChangeModified }, { 4, 4, ChangeDeleted } }));

    Make(3, false, true);
    EXPECT_EQ(mEdit->ClearValueAt(2), NoError);
    EXPECT_EQ(mDataSet->GetCount(), 3u);
    EXPECT_EQ(mListener->TakeChanges(), (QVector<EditChange> { { 2, 2, ChangeModified } }));
}

TEST_F(ZDataSetEditFaceTest, ReplacedStoragesAnnounceWhatTheyChanged)
{
    Make(3);
    // The dependent storage comes first here and the independent one second, the reverse of the
    // order in MakeDataSet.
    mDataSet->ReplaceStorage(MakeCache({ 1, 2, 3, 4, 5 }), MakeCache(Series(0, 5)));
    EXPECT_EQ(Values(), (QVector<double> { 1, 2, 3, 4, 5 }));
    mDataSet->ReplaceStorage(MakeCache({}), MakeCache({}));
    mDataSet->ReplaceStorage(MakeCache({}), MakeCache({}));
    mDataSet->ReplaceStorage(MakeCache({ 9 }), MakeCache({ 0 }));
    // A null storage is refused as a whole: the 9 stays and nothing is announced.
    mDataSet->ReplaceStorage(nullptr, MakeCache({ 0 }));
    EXPECT_EQ(Values(), (QVector<double> { 9 }));
    // Three rows replaced by five are a modification of 0..4, rows replaced by none a deletion,
    // and none replaced by one an append. Empty replaced by empty is silent.
    EXPECT_EQ(mListener->TakeChanges(),
        (QVector<EditChange> {
            { 0, 4, ChangeModified }, { 0, 4, ChangeDeleted }, { 0, 0, ChangeAppended } }));
}

TEST_F(ZDataSetEditFaceTest, DeletingInsideAnIntervalStorageKeepsTheTimes)
{
    Adopt(MakeDataSet(MakeIntervalCache(0.5, 5), MakeCache({ 0, 1, 2, 3, 4 }), &mContainer));
    EXPECT_EQ(mEdit->DeleteValueAt(2), NoError);
    // Without row 2 the times step from 0.5 to 1.5, which a fixed interval cannot express. The
    // storage is therefore turned into explicit numbers, and the remaining rows keep their times.
    EXPECT_EQ(Times(), (QVector<double> { 0, 0.5, 1.5, 2 }));
    EXPECT_EQ(Values(), (QVector<double> { 0, 1, 3, 4 }));
    EXPECT_EQ(
        mDataSet->FindSegment(0)->GetIndependentStorage()->GetStorageType(), int(IDataStorage::NumberCache));

    Adopt(MakeDataSet(MakeIntervalCache(0.5, 3), MakeCache({ 0, 1, 2 }), &mContainer));
    // Makes the same conversion without an edit; the times must read as before.
    mDataSet->MaterializeIntervalStorages();
    EXPECT_EQ(
        mDataSet->FindSegment(0)->GetIndependentStorage()->GetStorageType(), int(IDataStorage::NumberCache));
    EXPECT_EQ(Times(), (QVector<double> { 0, 0.5, 1 }));
}

TEST_F(ZDataSetEditFaceTest, EveryFaceEditOfAReadOnlyDataSetIsRefused)
{
    // Every call below uses valid rows and blocks of equal length, so the read-only flag is the
    // only ground for refusing it.
    Make(4, true);
    const QVector<ZDataValue> one { SetValue(1) };
    const std::vector<std::function<uint32_t()>> edits {
        [&] { return mEdit->SetVariantAt(0, SetValue(0), QVariant(1)); },
        [&] { return mEdit->SetValueAt(0, SetValue(0), SetValue(1)); },
        [&] { return mEdit->SetValueAtIndependent(SetValue(0), SetValue(1)); },
        [&] { return mEdit->AppendTextValue(SetValue(9), ZTextValue(QStringLiteral("x"))); },
        [&] { return mEdit->AppendValue(SetValue(9), SetValue(1)); },
        [&] { return mEdit->AppendValues(one, one); },
        [&] { return mEdit->WriteVariantAt(0, SetValue(0), QVariant(1)); },
        [&] { return mEdit->WriteValueAt(0, SetValue(0), SetValue(1)); },
        [&] { return mEdit->WriteBlocks(0, one, one); },
        [&] { return mEdit->ReplaceVariantAt(0, SetValue(0), QVariant(1)); },
        [&] { return mEdit->ReplaceValueAt(0, SetValue(0), SetValue(1)); },
        [&] { return mEdit->WriteValues(0, one, one); },
        [&] { return mEdit->WriteDependentValues(0, one); },
        [&] { return mEdit->ClearValueAt(0); },
        [&] { return mEdit->ClearRange(0, 1); },
        [&] { return mEdit->DeleteValueAt(0); },
    };
    // The edits run one after another on the same data set, so one that slipped through would also
    // show in the values read afterwards.
    for (size_t i = 0; i < edits.size(); ++i)
        EXPECT_EQ(edits[i](), DataIsReadOnly) << "edit " << i;
    EXPECT_EQ(Values(), (QVector<double> { 0, 10, 20, 30 }));
    EXPECT_TRUE(mListener->TakeChanges().isEmpty());

    // Forced writes pass; transactions do not look at the flag.
    EXPECT_EQ(mDataSet->SetValueAt(4, SetValue(4), SetValue(40), ZDataSet::EditPolicy::Forced), NoError);
    QUuid id;
    // DeleteData fills in the id that RecoverDeletion needs to bring the row back. The final
    // values therefore show all five rows, including the 40 appended by the forced write.
    EXPECT_EQ(mEdit->DeleteData(id, 0, 0, true), NoError);
    EXPECT_EQ(mEdit->RecoverDeletion(id), NoError);
    EXPECT_EQ(Values(), (QVector<double> { 0, 10, 20, 30, 40 }));
}
