/*
 * Exercises one parameter group on its own, without a manager: its definitions, rows, values and
 * presets, the index from numbers to rows, and what it keeps for undo. The fixture's owner turns
 * each report of the group into a line of text, and a test takes these lines to compare them with
 * what its calls should have caused. The last tests deal with reads that the group may answer from
 * an earlier read; they repeat a read after a change, from inside a report and on another thread.
 */
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZParameterGroup.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/IGroupParameterOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterRowAccessor.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {
namespace Codes = DataParameterCodes;

// Writes one line per report of the group.
class GroupOwner : public IGroupParameterOwner
{
public:
    void OnParameterValueChanged(ZData::ZDataParameterValueChangedEventArgs args, bool deferred) override
    {
        // A report without a row id is one about a preset. With all four texts given in one call,
        // a marker inside a value isn't replaced. Changing a number from 1 to 7 gives "value row 1
        // -> 7", and a deferred change has " deferred" added.
        mLines << QStringLiteral("value %1 %2 -> %3%4")
                      .arg(args.RowId.isNull() ? QStringLiteral("preset") : QStringLiteral("row"),
                          args.OldValue.isValid() ? args.OldValue.toString() : QStringLiteral("invalid"),
                          args.NewValue.isValid() ? args.NewValue.toString() : QStringLiteral("invalid"),
                          deferred ? QStringLiteral(" deferred") : QString());
    }
    void OnGroupParameterEvent(ZData::ZDataGroupParameterEventArgs args) override
    {
        mLines << QStringLiteral("defined %1 in %2").arg(args.ParameterId.toString()).arg(args.Group);
    }
    // Hands out the lines and forgets them, so each check sees just the reports made since the
    // previous one.
    QStringList Take()
    {
        QStringList lines = mLines;
        mLines.clear();
        return lines;
    }
    QStringList mLines;
};

// A run group with its number, name and one user parameter, and two runs numbered 1 and 2.
class ZParameterGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The parameters are defined before the rows are added and get their values. The number is
        // the parameter with an index, the name is a built-in without one, and Mass is the one
        // marked as user-defined.
        mGroup.AddParameter(mNumber, QStringLiteral("!Number!"), 0x500, false, QVariant());
        mGroup.AddParameter(mName, QStringLiteral("!Name!"), 0, false, QVariant());
        mGroup.AddParameter(mUser, QStringLiteral("Mass"), Codes::UserDefined, false, QVariant());
        mGroup.AddRow(mRowA);
        mGroup.AddRow(mRowB);
        mGroup.SetValue(mRowA, mNumber, 1u, false);
        mGroup.SetValue(mRowB, mNumber, 2u, false);
        // Drops the reports caused by the setup, so a test starts with an empty list.
        mOwner.Take();
    }

    // Ignores the result code. An invalid answer can thus mean an unset value as well as a row or
    // parameter that doesn't exist; tests that need the difference call GetValue themselves.
    QVariant ValueOf(const QUuid& row, const QUuid& id) const
    {
        QVariant value;
        mGroup.GetValue(value, row, id);
        return value;
    }

    const QUuid mNumber = BuiltInParameterIds[RunNumberParameter];
    const QUuid mName = BuiltInParameterIds[RunNameParameter];
    const QUuid mUser = QUuid::createUuid();
    const QUuid mRowA = QUuid::createUuid();
    const QUuid mRowB = QUuid::createUuid();
    // Declared before the group, which is given its address. Members are destroyed in reverse
    // order, so the owner outlives the group.
    GroupOwner mOwner;
    ZParameterGroup mGroup { Codes::RunGroup, &mOwner, nullptr };
};

TEST_F(ZParameterGroupTest, SetValueAnswersItsCodesAndReportsOnlyChanges)
{
    struct Case
    {
        const char* name;
        QUuid row;
        QUuid id;
        QVariant value;
        int32_t result;
        QStringList reports;
    };
    const QUuid unknown = QUuid::createUuid();
    // The cases run in this order on one group and build on each other. Number 1 is "the value it
    // has" until the last case changes it to 7, and number 2 is refused because the second row
    // carries it. Refused values and unchanged ones produce no report.
    const QVector<Case> cases {
        { "no such row", unknown, mName, "x", Codes::NoSuchRow, {} },
        { "no such parameter", mRowA, unknown, "x", Codes::NoSuchParameter, {} },
        { "the value it has", mRowA, mNumber, 1u, Codes::Done, {} },
        { "a null number", mRowA, mNumber, QVariant(), Codes::NullNumber, {} },
        { "the number of another row", mRowA, mNumber, 2u, Codes::NumberInUse, {} },
        { "a new name", mRowA, mName, "Run A", Codes::Done, { "value row invalid -> Run A" } },
        { "a new number", mRowA, mNumber, 7u, Codes::Done, { "value row 1 -> 7" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mGroup.SetValue(c.row, c.id, c.value, false), c.result);
        EXPECT_EQ(mOwner.Take(), c.reports);
    }
    // Read back from the group, because the codes and reports alone don't show that a refused
    // number left both rows alone.
    EXPECT_EQ(ValueOf(mRowA, mName), "Run A");
    EXPECT_EQ(ValueOf(mRowA, mNumber), 7u);
    EXPECT_EQ(ValueOf(mRowB, mNumber), 2u);

    // The last argument doesn't alter the result; it is passed on to the owner as the deferred
    // flag.
    EXPECT_EQ(mGroup.SetValue(mRowB, mName, "Run B", true), Codes::Done);
    EXPECT_EQ(mOwner.Take(), QStringList { "value row invalid -> Run B deferred" });
}

TEST_F(ZParameterGroupTest, NumberIndexLeadsEachNumberToTheRowThatCarriesItNow)
{
    EXPECT_EQ(mGroup.FindRowByKey(mNumber, 1u), mRowA);
    // A number changed moves the row's entry; the old number leads nowhere.
    mGroup.SetValue(mRowA, mNumber, 5u, false);
    EXPECT_EQ(mGroup.FindRowByKey(mNumber, 5u), mRowA);
    EXPECT_TRUE(mGroup.FindRowByKey(mNumber, 1u).isNull());
    // The numbers come back in ascending order, not in row order: the first row now has 5 and the
    // second still has 2.
    EXPECT_EQ(mGroup.GetKeyValues(mNumber), (QList<uint32_t> { 2, 5 }));
    // The old number is free for another row.
    EXPECT_EQ(mGroup.SetValue(mRowB, mNumber, 1u, false), Codes::Done);
    EXPECT_EQ(mGroup.GetKeyValues(mNumber), (QList<uint32_t> { 1, 5 }));

    EXPECT_TRUE(mGroup.FindRowByKey(mName, 5u).isNull()) << "a parameter without an index";
    EXPECT_TRUE(mGroup.FindRowByKey(mNumber, 9u).isNull());
    // A number that nobody carries gives a null pointer here and a null id from FindRowByKey, so
    // callers have to test before they use either.
    EXPECT_EQ(mGroup.FindRowValues(mNumber, 9u), nullptr);

    // A removed row must not be found by its number, even while it is kept for undo. Restoring it
    // has to enter the number in the index again.
    mGroup.RemoveRow(mRowA, true, true);
    EXPECT_TRUE(mGroup.FindRowByKey(mNumber, 5u).isNull());
    EXPECT_EQ(mGroup.GetRowIds(), QList<QUuid> { mRowB });
    mGroup.RestoreRow(mRowA);
    EXPECT_EQ(mGroup.FindRowByKey(mNumber, 5u), mRowA);
}

TEST_F(ZParameterGroupTest, PresetsReportEverySetAndAnInvalidValueRemovesThem)
{
    // This id belongs to no row of the group. A preset is stored under whatever id is given,
    // without a row having to exist for it.
    const QUuid trial = QUuid::createUuid();
    QVariant preset;
    // The two codes differ: the parameter exists but has no preset for this trial, whereas in the
    // next line the parameter itself is unknown.
    EXPECT_EQ(mGroup.GetPreset(mUser, trial, preset), Codes::NoPreset);
    EXPECT_EQ(mGroup.GetPreset(QUuid::createUuid(), trial, preset), Codes::NoSuchParameter);
    EXPECT_EQ(mGroup.SetPreset(QUuid::createUuid(), trial, 1, false), Codes::NoSuchParameter);

    EXPECT_EQ(mGroup.SetPreset(mUser, trial, 3.5, false), Codes::Done);
    // Setting the same preset again is still reported, as "3.5 -> 3.5". SetValue stays silent in
    // that situation.
    EXPECT_EQ(mGroup.SetPreset(mUser, trial, 3.5, false), Codes::Done);
    EXPECT_EQ(mGroup.SetPreset(mUser, trial, QVariant(), true), Codes::Done);
    EXPECT_EQ(mOwner.Take(),
        (QStringList { "value preset invalid -> 3.5", "value preset 3.5 -> 3.5",
            "value preset 3.5 -> invalid deferred" }));
    EXPECT_EQ(mGroup.GetPreset(mUser, trial, preset), Codes::NoPreset);
}

TEST_F(ZParameterGroupTest, ParametersComeBackWithTheValuesTheyHadInEachRow)
{
    EXPECT_FALSE(mGroup.RemoveParameter(mName, true)) << "built-ins stay";
    EXPECT_TRUE(mGroup.HasParameter(mName));

    mGroup.SetValue(mRowA, mUser, 1.25, false);
    // The preset is stored together with the value, to show that both are kept with the removed
    // parameter.
    mGroup.SetPreset(mUser, mRowA, 4, false);
    ASSERT_TRUE(mGroup.RemoveParameter(mUser, true));
    EXPECT_FALSE(mGroup.HasParameter(mUser));
    EXPECT_TRUE(mGroup.IsParameterDeleted(mUser));
    // The rows change while the parameter is away. On its return the new row has no kept value and
    // must get an unset entry, and the value kept for the removed row must not get in the way.
    const QUuid rowC = QUuid::createUuid();
    mGroup.AddRow(rowC);
    mGroup.RemoveRow(mRowB, false, true);

    ASSERT_TRUE(mGroup.RestoreParameter(mUser));
    EXPECT_FALSE(mGroup.RestoreParameter(mUser)) << "nothing kept any more";
    EXPECT_EQ(ValueOf(mRowA, mUser), 1.25);
    EXPECT_FALSE(ValueOf(rowC, mUser).isValid());
    QVariant preset;
    EXPECT_EQ(mGroup.GetPreset(mUser, mRowA, preset), Codes::Done);
    EXPECT_EQ(preset, 4);

    // Removed without being kept, so there is nothing to restore, and reading it reports an
    // unknown parameter instead of an unset value.
    ASSERT_TRUE(mGroup.RemoveParameter(mUser, false));
    EXPECT_FALSE(mGroup.RestoreParameter(mUser));
    EXPECT_EQ(mGroup.GetValue(preset, mRowA, mUser), Codes::NoSuchParameter);
}

TEST_F(ZParameterGroupTest, RowsKeptForUndoComeBackAndReplaceALiveRowOfTheirId)
{
    mGroup.SetValue(mRowA, mName, "kept", false);
    mGroup.RemoveRow(mRowA, true, true);
    EXPECT_FALSE(mGroup.HasRow(mRowA));
    // The id can be used again while the removed row of the same id is kept, so for a while there
    // are two sets of values under one id.
    mGroup.AddRow(mRowA);
    mGroup.SetValue(mRowA, mName, "new", false);
    // A number other than the kept row's 1 makes the index checkable: after the restore, 1 has to
    // lead to the row and 8 to nothing.
    mGroup.SetValue(mRowA, mNumber, 8u, false);

    // The accessor reads the kept row while there is one.
    std::unique_ptr<ZDataParameterRowAccessor> row = mGroup.CreateRowAccessor(mRowA);
    ASSERT_NE(row, nullptr);
    QVariant value;
    EXPECT_EQ(row->GetValue(mName, value), Codes::Done);
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(row->GetValue(QUuid::createUuid(), value), Codes::NoSuchParameter);

    // The kept values replace those of the live row; the two aren't merged. The name goes from
    // "new" back to "kept".
    mGroup.RestoreRow(mRowA);
    EXPECT_EQ(ValueOf(mRowA, mName), "kept");
    EXPECT_EQ(mGroup.FindRowByKey(mNumber, 1u), mRowA);
    EXPECT_TRUE(mGroup.FindRowByKey(mNumber, 8u).isNull());
    EXPECT_EQ(mGroup.CreateRowAccessor(QUuid::createUuid()), nullptr);
    // An accessor without values answers with a code, so it can be questioned without a check for
    // null.
    EXPECT_EQ(ZDataParameterRowAccessor(nullptr).GetValue(mName, value), Codes::NoSuchRow);
}

TEST_F(ZParameterGroupTest, RemovingARowHandsItsValuesToTheCallerUnlessFreed)
{
    // The second argument keeps the row for undo and the third frees its values. With both false,
    // the values pass to the caller, who owns them from then on.
    std::unique_ptr<ZParameterGroup::ValueMap> released = mGroup.RemoveRow(mRowA, false, false);
    ASSERT_NE(released, nullptr);
    EXPECT_EQ(released->value(mNumber), 1u);
    EXPECT_EQ(mGroup.RemoveRow(mRowB, false, true), nullptr);

    // A second removal for undo lets go of the row kept by the first.
    const QUuid row = QUuid::createUuid();
    mGroup.AddRow(row);
    mGroup.SetValue(row, mName, "first", false);
    // Nothing is returned here, because the group itself holds on to the values for undo.
    EXPECT_EQ(mGroup.RemoveRow(row, true, false), nullptr);
    mGroup.AddRow(row);
    // One removed row is kept for each id. The row removed now takes that place, so the values
    // returned are those of the earlier row, recognisable by the name "first".
    released = mGroup.RemoveRow(row, true, false);
    ASSERT_NE(released, nullptr);
    EXPECT_EQ(released->value(mName), "first");
    // For good, a kept row is let go of too.
    released = mGroup.RemoveRow(row, false, false);
    ASSERT_NE(released, nullptr);
    EXPECT_FALSE(mGroup.HasRemovedRow(row));
}

TEST_F(ZParameterGroupTest, DefinesParametersOnceAndGivesEveryRowAnEntry)
{
    EXPECT_EQ(mGroup.AddParameter(mName, "Other", 0, false, "x"), Codes::AlreadyDefined);
    // With the fourth argument true, a known parameter is accepted again and each row's value is
    // overwritten with the one given. Name and attributes stay as first defined.
    EXPECT_EQ(mGroup.AddParameter(mName, "Other", 0, true, "x"), Codes::Done);
    EXPECT_EQ(ValueOf(mRowA, mName), "x");
    EXPECT_EQ(ValueOf(mRowB, mName), "x");
    QString name;
    int32_t attributes = 0;
    EXPECT_EQ(mGroup.GetParameterInfo(mName, name, attributes), Codes::Done);
    EXPECT_EQ(name, "!Name!") << "a replacement keeps name and attributes";
    // For an unknown parameter, calls about the definition answer NoSuchRow, as SetAttributes and
    // SetName do below, while calls about values answer NoSuchParameter.
    EXPECT_EQ(mGroup.GetParameterInfo(QUuid::createUuid(), name, attributes), Codes::NoSuchRow);

    const QUuid added = QUuid::createUuid();
    // The value given with a new parameter isn't entered in the rows. They get an unset entry, in
    // contrast to the replacement above.
    EXPECT_EQ(mGroup.AddParameter(added, "Length", Codes::UserDefined | Codes::Hidden, false, "ignored"),
        Codes::Done);
    // This single line also shows that neither of the calls for the name above was reported as a
    // definition.
    EXPECT_EQ(mOwner.Take(), QStringList { QStringLiteral("defined %1 in 1").arg(added.toString()) });
    EXPECT_FALSE(ValueOf(mRowA, added).isValid());
    EXPECT_TRUE(mGroup.IsHidden(added));
    EXPECT_FALSE(mGroup.IsReadOnly(added));
    EXPECT_TRUE(mGroup.IsUserDefined(added));
    const QUuid none = QUuid::createUuid();
    // An unknown parameter counts as hidden and read-only, so code that asks about these flags
    // alone won't show it or offer it for editing.
    EXPECT_TRUE(mGroup.IsHidden(none));
    EXPECT_TRUE(mGroup.IsReadOnly(none));
    EXPECT_FALSE(mGroup.IsUserDefined(none));
    EXPECT_EQ(mGroup.SetAttributes(none, 1), Codes::NoSuchRow);
    EXPECT_EQ(mGroup.SetName(none, "x"), Codes::NoSuchRow);

    QList<QUuid> userIds;
    EXPECT_TRUE(mGroup.GetUserParameterIds(userIds));
    QList<QUuid> expected { mUser, added };
    // Both ids are random, so their order isn't known beforehand. The group gives them sorted, and
    // the expected list is sorted the same way.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(userIds, expected);
}
// A value read again after any change answers what the group holds now, although the same read just
// before it was answered from what the group keeps of its last read.
TEST_F(ZParameterGroupTest, AReadAfterAnyChangeSeesTheChange)
{
    // A change to make, with the code and value that the next read of the same row and parameter
    // must give.
    struct Case
    {
        const char* change;
        std::function<void(ZParameterGroup&, const QUuid& row, const QUuid& id)> apply;
        int32_t result;
        QVariant value;
    };
    const std::vector<Case> cases {
        { "set", [](ZParameterGroup& g, const QUuid& r, const QUuid& i) { g.SetValue(r, i, 7.5, false); },
            Codes::Done, 7.5 },
        { "row removed for undo",
            [](ZParameterGroup& g, const QUuid& r, const QUuid&) { g.RemoveRow(r, true, true); },
            Codes::NoSuchRow, QVariant() },
        { "row removed and restored",
            [](ZParameterGroup& g, const QUuid& r, const QUuid& i) {
                g.RemoveRow(r, true, true);
                QVariant none;
                // This read fails because the row is away. It gives the group a newer answer than
                // the first read, which the restore must not leave in force.
                g.GetValue(none, r, i);
                g.RestoreRow(r);
            },
            Codes::Done, 2.5 },
        { "rows cleared", [](ZParameterGroup& g, const QUuid&, const QUuid&) { g.ClearRows(); },
            Codes::NoSuchRow, QVariant() },
        { "row added",
            [](ZParameterGroup& g, const QUuid& r, const QUuid&) {
                g.RemoveRow(r, false, true);
                QVariant none;
                // Again a failing read between two changes. The row added next is a new one under
                // the old id, so the value has to be unset and not the former 2.5.
                g.GetValue(none, r, QUuid());
                g.AddRow(r);
            },
            Codes::Done, QVariant() },
        { "parameter removed",
            [](ZParameterGroup& g, const QUuid&, const QUuid& i) { g.RemoveParameter(i, true); },
            Codes::NoSuchParameter, QVariant() },
        { "parameter removed and restored",
            [](ZParameterGroup& g, const QUuid& r, const QUuid& i) {
                g.RemoveParameter(i, true);
                QVariant none;
                // The same for a parameter: after a read that found it missing, the restored value
                // 2.5 must be seen again.
                g.GetValue(none, r, i);
                g.RestoreParameter(i);
            },
            Codes::Done, 2.5 },
        { "parameter replaced",
            [](ZParameterGroup& g, const QUuid&, const QUuid& i) { g.AddParameter(i, "Mass", 0, true, "r"); },
            Codes::Done, "r" },
        { "parameters cleared", [](ZParameterGroup& g, const QUuid&, const QUuid&) { g.ClearParameters(); },
            Codes::NoSuchParameter, QVariant() },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.change);
        // A new group for each case, so no case profits from what another one read. It has no
        // owner, so the changes must also work when there is nobody to tell.
        ZParameterGroup group { Codes::RunGroup, nullptr, nullptr };
        group.AddParameter(mUser, QStringLiteral("Mass"), Codes::UserDefined, false, QVariant());
        group.AddRow(mRowA);
        group.SetValue(mRowA, mUser, 2.5, false);
        QVariant before;
        // This read gives the group an answer to keep. Without it the read after the change would
        // have nothing outdated to fall back on.
        ASSERT_EQ(group.GetValue(before, mRowA, mUser), Codes::Done);
        ASSERT_EQ(before, 2.5);
        each.apply(group, mRowA, mUser);
        // A failed read must leave the caller's variable alone. The text shows whether it did, and
        // it also differs from the values of the successful cases.
        QVariant after = QStringLiteral("untouched");
        EXPECT_EQ(group.GetValue(after, mRowA, mUser), each.result);
        EXPECT_EQ(after, each.result == Codes::Done ? each.value : QVariant(QStringLiteral("untouched")));
    }

    // The owner told of a change reads the new value.
    struct ReadingOwner : GroupOwner
    {
        void OnParameterValueChanged(ZData::ZDataParameterValueChangedEventArgs args, bool) override
        {
            // Reads from inside the report, while SetValue is still running. The group must have
            // stored the new value and dropped the answer it kept before it calls the owner,
            // otherwise 1 would be read here after the second change.
            mGroup->GetValue(mRead, args.RowId, args.ParameterId);
        }
        ZParameterGroup* mGroup = nullptr;
        QVariant mRead;
    } owner;
    ZParameterGroup group { Codes::RunGroup, &owner, nullptr };
    // Owner and group need each other's address, so the owner gets its pointer once the group
    // exists. This has to come before the first SetValue, whose report uses the pointer.
    owner.mGroup = &group;
    group.AddParameter(mUser, QStringLiteral("Mass"), Codes::UserDefined, false, QVariant());
    group.AddRow(mRowA);
    group.SetValue(mRowA, mUser, 1, false);
    group.SetValue(mRowA, mUser, 2, false);
    EXPECT_EQ(owner.mRead, 2);
    QVariant value;
    group.GetValue(value, mRowA, mUser);
    EXPECT_EQ(value, 2);

    // Reads of more values in turn than the group keeps answers of each answer their own, before and
    // after one of them changes.
    const QUuid other = QUuid::createUuid();
    const QUuid rowB = QUuid::createUuid();
    const QUuid rowC = QUuid::createUuid();
    group.AddParameter(other, QStringLiteral("Length"), Codes::UserDefined, false, QVariant());
    group.AddRow(rowB);
    group.AddRow(rowC);
    const QList<QUuid> rows { mRowA, rowB, rowC };
    const QList<QUuid> ids { mUser, other };
    // Gives each of the six combinations its own value: 0 and 1, 10 and 11, 20 and 21. An answer
    // taken from the wrong row or parameter therefore can't pass by accident.
    const auto expected = [&](int r, int i) { return QVariant(r * 10 + i); };
    for (int r = 0; r < rows.size(); ++r)
        for (int i = 0; i < ids.size(); ++i)
            group.SetValue(rows.at(r), ids.at(i), expected(r, i), false);
    // The first round reads each value once, the second repeats the reads with nothing changed,
    // and the third follows the change of one value from 11 to 99. The other five must stay as
    // they were.
    for (int round = 0; round < 3; ++round) {
        if (round == 2)
            group.SetValue(rowB, other, 99, false);
        for (int r = 0; r < rows.size(); ++r)
            for (int i = 0; i < ids.size(); ++i) {
                QVariant read;
                EXPECT_EQ(group.GetValue(read, rows.at(r), ids.at(i)), Codes::Done);
                EXPECT_EQ(read, round == 2 && r == 1 && i == 1 ? QVariant(99) : expected(r, i))
                    << "round " << round << " row " << r << " parameter " << i;
            }
    }
}
// A read on another thread answers from the values themselves, as a read on the group's own thread
// does, and leaves nothing behind that a later read there would take.
TEST_F(ZParameterGroupTest, AReadOnAnotherThreadAnswersTheSame)
{
    mGroup.SetValue(mRowA, mUser, 3.5, false);
    // Waits for the thread before it returns, so the two references stay valid and the result is
    // complete. The group is thus used by one thread at a time; reads and changes at the same
    // moment are not covered.
    const auto readElsewhere = [this](const QUuid& row, QVariant& value) {
        int32_t result = 0;
        std::thread reader([&] { result = mGroup.GetValue(value, row, mUser); });
        reader.join();
        return result;
    };
    QVariant value;
    EXPECT_EQ(readElsewhere(mRowA, value), Codes::Done);
    EXPECT_EQ(value, 3.5);
    EXPECT_EQ(readElsewhere(QUuid::createUuid(), value), Codes::NoSuchRow);
    // The read on the other thread has just failed for an unknown row. A read here must still find
    // 3.5 and not that failure.
    EXPECT_EQ(ValueOf(mRowA, mUser), 3.5);
    // The change is made on this thread after both threads have read the old value, so neither may
    // answer 3.5 from now on.
    mGroup.SetValue(mRowA, mUser, 4.5, false);
    EXPECT_EQ(readElsewhere(mRowA, value), Codes::Done);
    EXPECT_EQ(value, 4.5);
    EXPECT_EQ(ValueOf(mRowA, mUser), 4.5);
}
} // namespace
