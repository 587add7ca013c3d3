/*
 * Exercises a data input through its connection to a measurement: reading values and texts,
 * editing, refusing bad edits, and following events of the source. The tests register sources in
 * the fixture's repository and connect inputs to their runs. Edits go through the input and are
 * checked directly on the run, so the input's own answer is not taken as proof. Events are read
 * back as text lines from a recording owner and log output from a capture. Use counts on the
 * source show whether a connection was taken and given back.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/analysis/PassThroughTestAdapter.h"
#include "tests/support/analysis/RecordingInputOwner.h"
#include "tests/support/measurements/TestIndependentMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/language/ZLocaleSettings.h"

#include <QVariant>

#include <cmath>
#include <functional>
#include <limits>

namespace {
constexpr uint32_t Row = 3;
// Passed as the time of edits that address their row by index, leaving the time unset.
const ZDataValue NoTime;

// A new format for the source, announced as the kinds that announce theirs do.
void ChangeSourceFormat(ZData::IDataSource& source, int decimals)
{
    // Copied before the source is changed, because the event carries both the old and the new
    // format.
    const ZNumberFormatter old = source.GetNumberFormatter();
    ZNumberFormatter format(old);
    format.SetFixedDecimals(decimals);
    source.SetNumberFormatter(format);
    ZData::ZNumberFormatterChangedEventArgs args(old, format);
    // Raised after the new format is stored, so a listener that asks the source during the event
    // already gets the new one.
    source.NumberFormatterChanged.Raise(source, args);
}

// The values of a data set, to see that a refused edit left them alone.
QVector<ZDataValue> AllValues(ZDataSet& run)
{
    // Goes in as the number of rows wanted and comes back as the number delivered, so it has to be
    // a variable.
    uint32_t count = run.GetCount();
    QVector<ZDataValue> values;
    run.GetValues(0, count, values);
    return values;
}

// Tests declare their inputs as locals, so these are gone before the owner here and the repository
// in the base class.
class ZDataInputTest : public RepositoryTest
{
protected:
    // A measurement of the type with one run of v = i at t = 0.1 i.
    WatchedMeasurement* MakeSource(int32_t type, uint32_t rows, ZDataSet** run = nullptr)
    {
        // The type number decides how the source behaves: with 1007 and 1001 the tests use
        // editable values, with 1002 and 1006 values the source makes itself.
        WatchedMeasurement* source = Register(type, QStringLiteral("source %1").arg(type));
        ZDataSet* made = source->Add(1);
        for (uint32_t i = 0; i < rows; ++i)
            made->AppendValue(ZDataValue::MakeSet(0.1 * i), ZDataValue::MakeSet(i));
        if (run)
            *run = made;
        return source;
    }

    // Records what inputs report, as lines that start with the input's index. Taking the lines
    // empties it, so a test takes them once before the calls it wants to judge.
    RecordingInputOwner mOwner;
};
} // namespace

// Reads one run by row, by block, by time and as text, with an extra adapter between the input and
// its data, and checks the codes before the connection and after it.
TEST_F(ZDataInputTest, ReadsTheRunOfItsMeasurementThroughTheChain)
{
    ZDataSet* run = nullptr;
    WatchedMeasurement* source = MakeSource(1007, 100, &run);
    ZDataInput input(&mOwner);
    EXPECT_EQ(input.GetCount(), 0u);
    ZDataValue value;
    EXPECT_EQ(input.GetValue(Row, value), uint32_t(ZData::NoDataConnection));

    input.SetDataConnection(source, run->GetID(), false);
    // Hands reads on unchanged, so the checks below also show that the input works through a chain
    // longer than its data set adapter.
    input.AddUpstreamAdapter(new PassThroughTestAdapter(50));
    ASSERT_TRUE(input.IsConnected());
    EXPECT_EQ(input.GetCount(), 100u);
    ASSERT_EQ(input.GetValue(Row, value), uint32_t(ZData::NoError));
    EXPECT_EQ(value.GetValue(), 3.0);
    // The cast turns the run into the interface the input hands out, so that two pointers of the
    // same type are compared.
    EXPECT_EQ(input.GetDataInfo(), static_cast<ZData::IDataInfo*>(run));
    EXPECT_EQ(input.GetDataToken().GetDataSetID(), run->GetID());
    EXPECT_EQ(input.GetDataToken().GetEUID(), source->GetEUID());
    EXPECT_EQ(input.GetUnit(), source->GetDefaultUnit());

    // Ten rows from row 95 run past the end of 100, so the count is cut to the five rows 95 to 99;
    // that is not an error.
    uint32_t count = 10;
    QVector<ZDataValue> block;
    ASSERT_EQ(input.GetValues(95, count, block), uint32_t(ZData::NoError));
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(block.constLast().GetValue(), 99.0);
    uint32_t index = 0;
    // Times are 0.1 times the row, so 0.4 s is found at row 4.
    ASSERT_EQ(input.GetValueAt(ZDataValue::MakeSet(0.4), index, value), uint32_t(ZData::NoError));
    EXPECT_EQ(index, 4u);
    // The time 0.45 s lies between rows 4 and 5; with these flags the search answers the later
    // one.
    EXPECT_EQ(input.FindIndex(ZDataValue::MakeSet(0.45), true, true), 5u);

    // Numbers read as text take the column's format; an unset row is an empty text.
    ZNumberFormatter shown = source->GetNumberFormatter();
    ZTextValue text;
    ASSERT_EQ(input.GetDisplayValue(Row, text), uint32_t(ZData::NoError));
    EXPECT_EQ(text.GetText(), shown.FormatValue(3.0));
    EXPECT_EQ(text.GetState(), uint32_t(ZDataValue::StateText));
    // Both ends belong to the range, so 5 to 5 clears a single row. The row stays in the run, and
    // the reads from row 97 below still find 99 at the end.
    ASSERT_EQ(input.ClearRange(5, 5), uint32_t(ZData::NoError));
    ASSERT_EQ(input.GetDisplayValue(5, text), uint32_t(ZData::NoError));
    EXPECT_EQ(text, ZTextValue());
    // Set again because the block read above wrote its own result into it.
    count = 3;
    QVector<ZTextValue> texts;
    ASSERT_EQ(input.GetDisplayValues(97, count, texts), uint32_t(ZData::NoError));
    EXPECT_EQ(texts.size(), 3);
    EXPECT_EQ(texts.constLast().GetText(), shown.FormatValue(99.0));
    ASSERT_EQ(input.GetLastDisplayValue(text), uint32_t(ZData::NoError));
    EXPECT_EQ(text.GetText(), shown.FormatValue(99.0));

    input.SetDataConnection(nullptr, QUuid(), false);
    EXPECT_EQ(input.GetDisplayValue(Row, text), uint32_t(ZData::NoDataConnection));
}

// A text that reads as a number is stored as that number. A text that does not is refused before
// it can touch the run.
TEST_F(ZDataInputTest, ATypedNumberIsStoredAndAnythingElseChangesNothing)
{
    ZDataSet* run = nullptr;
    WatchedMeasurement* source = MakeSource(1007, 100, &run);
    ZDataInput input(&mOwner);
    input.SetDataConnection(source, run->GetID(), false);
    LogCapture log;

    EXPECT_EQ(input.SetVariantAt(Row, NoTime, QStringLiteral("4.5")), uint32_t(ZData::NoError));
    ZDataValue value;
    // Read from the run and not through the input, to see what was really stored.
    run->GetValue(Row, value);
    EXPECT_EQ(value.GetValue(), 4.5);
    EXPECT_TRUE(log.Lines().isEmpty());

    const QVector<ZDataValue> before = AllValues(*run);
    // The snapshot was taken after the edit that worked, so it holds 4.5 in this row; a refusal
    // must leave that as well.
    EXPECT_EQ(input.SetVariantAt(Row, NoTime, QStringLiteral("abc")), uint32_t(ZData::InvalidValue));
    EXPECT_EQ(AllValues(*run), before);
}

// Typing and showing must agree on the separator: with a comma set, 4,5 is read as 4.5 and shown
// with the comma again.
TEST_F(ZDataInputTest, TypedNumbersAreReadWithTheDecimalSeparatorTheyAreShownWith)
{
    ZDataSet* run = nullptr;
    WatchedMeasurement* source = MakeSource(1007, 10, &run);
    ZDataInput input(&mOwner);
    input.SetDataConnection(source, run->GetID(), false);
    // The separator is a setting shared by the whole program, so it is remembered here and put
    // back before the first check.
    const QString shown = ZLocaleSettings::GetDecimalPoint();
    ZLocaleSettings::SetDecimalPoint(QStringLiteral(","));
    // The formatter has to be told about a new separator; without this it could go on with the
    // texts it already holds.
    ZNumberFormatter::RefreshLocaleTexts();

    // The code is kept for later, because the checks wait until the old separator is back.
    const uint32_t comma = input.SetVariantAt(Row, NoTime, QStringLiteral("4,5"));
    ZDataValue value;
    run->GetValue(Row, value);
    ZTextValue text;
    input.GetDisplayValue(Row, text);
    // The edit, the stored value and the shown text have been collected by now, so a failing check
    // cannot leave the comma behind for later tests.
    ZLocaleSettings::SetDecimalPoint(shown);
    ZNumberFormatter::RefreshLocaleTexts();

    EXPECT_EQ(comma, uint32_t(ZData::NoError));
    EXPECT_EQ(value.GetValue(), 4.5);
    EXPECT_TRUE(text.GetText().contains(QStringLiteral("4,5"))) << text.GetText().toStdString();
}

// Runs a table of invalid edits against one connected run of 100 rows. Each has to answer its
// exact code, change no value and write no log line.
TEST_F(ZDataInputTest, BadRowsCountsAndValuesAnswerTheirCodeAndLeaveTheRunAlone)
{
    ZDataSet* run = nullptr;
    WatchedMeasurement* source = MakeSource(1007, 100, &run);
    ZDataInput input(&mOwner);
    input.SetDataConnection(source, run->GetID(), false);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* mName;
        // Takes the input as argument, so a case captures just the numbers or the id it needs.
        std::function<uint32_t(ZDataInput&)> mEdit;
        uint32_t mCode;
    };
    // Declared before the table because the delete, exclude and include cases capture it by
    // reference.
    QUuid id;
    // Rows run from 0 to 99, so clearing 90 to 100 is already too far. Ranges must not run
    // backwards, and a missing index is refused at either end. Numbers must be finite: 1e999
    // exceeds the range of a double and is refused like a typed infinity. Text must be a number as
    // a whole, so 4.5 followed by a unit fails, and so does a blank.
    const Case cases[] = {
        { "set row -1",
            [](ZDataInput& in) { return in.SetValueAt(ZData::NoIndex, NoTime, ZDataValue::MakeSet(1)); },
            ZData::InvalidIndex },
        { "set text row -1",
            [](ZDataInput& in) { return in.SetVariantAt(ZData::NoIndex, NoTime, QStringLiteral("1")); },
            ZData::InvalidIndex },
        { "insert row -1",
            [](ZDataInput& in) { return in.WriteValueAt(ZData::NoIndex, NoTime, ZDataValue::MakeSet(1)); },
            ZData::InvalidIndex },
        { "set past the end",
            [](ZDataInput& in) { return in.SetValueAt(101, NoTime, ZDataValue::MakeSet(1)); },
            ZData::InvalidIndex },
        { "insert past the end",
            [](ZDataInput& in) { return in.WriteVariantAt(101, NoTime, QStringLiteral("1")); },
            ZData::InvalidIndex },
        { "set NaN", [&](ZDataInput& in) { return in.SetValueAt(Row, NoTime, ZDataValue::MakeSet(nan)); },
            ZData::InvalidValue },
        { "insert infinity",
            [&](ZDataInput& in) { return in.WriteValueAt(Row, NoTime, ZDataValue::MakeSet(-inf)); },
            ZData::InvalidValue },
        { "set infinite number", [&](ZDataInput& in) { return in.SetVariantAt(Row, NoTime, QVariant(inf)); },
            ZData::InvalidValue },
        { "set text 4.5 m",
            [](ZDataInput& in) { return in.SetVariantAt(Row, NoTime, QStringLiteral("4.5 m")); },
            ZData::InvalidValue },
        { "insert text abc",
            [](ZDataInput& in) { return in.WriteVariantAt(Row, NoTime, QStringLiteral("abc")); },
            ZData::InvalidValue },
        { "set empty text", [](ZDataInput& in) { return in.SetVariantAt(Row, NoTime, QStringLiteral(" ")); },
            ZData::InvalidValue },
        { "set text 1e999",
            [](ZDataInput& in) { return in.SetVariantAt(Row, NoTime, QStringLiteral("1e999")); },
            ZData::InvalidValue },
        { "clear last below first", [](ZDataInput& in) { return in.ClearRange(5, 4); }, ZData::InvalidIndex },
        { "clear from -1", [](ZDataInput& in) { return in.ClearRange(ZData::NoIndex, 4); },
            ZData::InvalidIndex },
        { "clear to -1", [](ZDataInput& in) { return in.ClearRange(4, ZData::NoIndex); },
            ZData::InvalidIndex },
        { "clear past the end", [](ZDataInput& in) { return in.ClearRange(90, 100); }, ZData::InvalidIndex },
        { "delete last below first", [&](ZDataInput& in) { return in.DeleteData(id, 5, 4, true); },
            ZData::InvalidIndex },
        { "delete past the end", [&](ZDataInput& in) { return in.DeleteData(id, 100, 120, true); },
            ZData::InvalidIndex },
        { "exclude last below first", [&](ZDataInput& in) { return in.ExludeData(id, 9, 2); },
            ZData::InvalidIndex },
        { "include from -1", [&](ZDataInput& in) { return in.IncludeData(id, ZData::NoIndex, 2); },
            ZData::InvalidIndex },
    };
    const QVector<ZDataValue> before = AllValues(*run);
    LogCapture log;
    // The run is not rebuilt between cases; each is compared with the same snapshot, so damage
    // done by one case keeps failing the ones after it.
    for (const Case& c : cases) {
        EXPECT_EQ(c.mEdit(input), c.mCode) << c.mName;
        // Compared inside EXPECT_TRUE, so a failure prints the case name and not two lists of 100
        // values.
        EXPECT_TRUE(AllValues(*run) == before) << c.mName;
    }
    // A refused edit hands out no transaction id, so there is nothing a caller could try to
    // recover.
    EXPECT_TRUE(id.isNull());
    // Bad arguments are turned away by the input silently; log lines are expected when the
    // upstream refuses, as a later test shows.
    EXPECT_TRUE(log.Lines().isEmpty());
}

// Two reasons for refusing edits are told apart here: the run is there but its values are made by
// the source, or the input has no run at hand at all.
TEST_F(ZDataInputTest, EditsOfMadeValuesAndOfInputsWithoutDataSetAreRefused)
{
    ZDataSet* timeRun = nullptr;
    ZDataSet* indexRun = nullptr;
    ZDataSet* userRun = nullptr;
    WatchedMeasurement* time = MakeSource(1002, 10, &timeRun);
    WatchedMeasurement* index = MakeSource(1006, 10, &indexRun);
    WatchedMeasurement* user = MakeSource(1001, 10, &userRun);
    ZDataInput onTime(&mOwner);
    onTime.SetDataConnection(time, timeRun->GetID(), false);
    ZDataInput onIndex(&mOwner);
    onIndex.SetDataConnection(index, indexRun->GetID(), false);
    // Connected first and suspended afterwards, so it still knows its data set but has no adapter
    // to reach it.
    ZDataInput suspended(&mOwner);
    suspended.SetDataConnection(user, userRun->GetID(), false);
    suspended.SetSuspended(true);
    // Given an id that no run has, so the source is held but there is nothing to edit yet.
    ZDataInput pending(&mOwner);
    pending.SetDataConnection(user, QUuid::createUuid(), false);
    ZDataInput unconnected(&mOwner);

    struct Case
    {
        const char* mName;
        ZDataInput* mInput;
        uint32_t mCode;
    };
    // InvalidOperation means connected but not editable; NoDataConnection covers the three ways of
    // being without a run.
    const Case cases[] = {
        { "time", &onTime, ZData::InvalidOperation },
        { "index", &onIndex, ZData::InvalidOperation },
        { "suspended", &suspended, ZData::NoDataConnection },
        { "pending", &pending, ZData::NoDataConnection },
        { "unconnected", &unconnected, ZData::NoDataConnection },
    };
    // Rows and values are valid throughout, so the code can come just from the state of the input.
    for (const Case& c : cases) {
        // A fresh id for each input, so that nothing carries over from the one before.
        QUuid id;
        ZDataInput& in = *c.mInput;
        EXPECT_EQ(in.SetValueAt(1, NoTime, ZDataValue::MakeSet(7)), c.mCode) << c.mName;
        EXPECT_EQ(in.SetVariantAt(1, NoTime, QStringLiteral("7")), c.mCode) << c.mName;
        EXPECT_EQ(in.WriteValueAt(1, NoTime, ZDataValue::MakeSet(7)), c.mCode) << c.mName;
        EXPECT_EQ(in.WriteVariantAt(1, NoTime, QStringLiteral("7")), c.mCode) << c.mName;
        EXPECT_EQ(in.ClearRange(1, 2), c.mCode) << c.mName;
        EXPECT_EQ(in.DeleteData(id, 1, 2, true), c.mCode) << c.mName;
        EXPECT_EQ(in.ExludeData(id, 1, 2), c.mCode) << c.mName;
        EXPECT_EQ(in.IncludeData(id, 1, 2), c.mCode) << c.mName;
        EXPECT_EQ(in.RecoverDeletion(QUuid::createUuid()), c.mCode) << c.mName;
    }
    // An insert or a deletion that got through would change the number of rows.
    for (ZDataSet* run : { timeRun, indexRun, userRun })
        EXPECT_EQ(run->GetCount(), 10u);
}

// Arguments are valid here, so each call passes the input's own checks and fails further up. The
// input then logs one line and hands the code on.
TEST_F(ZDataInputTest, WhatTheUpstreamRefusesIsLoggedInOneLine)
{
    ZDataSet* run = nullptr;
    WatchedMeasurement* source = MakeSource(1007, 10, &run);
    ZDataInput input(&mOwner);
    input.SetDataConnection(source, run->GetID(), false);
    // The second argument is the code this adapter answers edits with. It sits between the input
    // and the run, so the edits end there.
    input.AddUpstreamAdapter(new PassThroughTestAdapter(50, ZData::StorageBufferError));
    LogCapture log;
    QUuid id;
    // A fixed id, because the last log line contains it and is compared word for word.
    const QUuid transaction("{0b7e3c52-5d1a-4c0e-9f3b-7a2d6c1e8f40}");
    EXPECT_EQ(input.SetValueAt(2, NoTime, ZDataValue::MakeSet(1)), uint32_t(ZData::StorageBufferError));
    // From here on the returned codes are left aside; the log lines below tell whether each call
    // failed as planned.
    input.SetVariantAt(2, NoTime, QStringLiteral("1"));
    input.WriteValueAt(4, NoTime, ZDataValue::MakeSet(1));
    input.WriteVariantAt(4, NoTime, QStringLiteral("1"));
    input.ClearRange(1, 3);
    input.DeleteData(id, 1, 3, true);
    input.ExludeData(id, 1, 3);
    input.IncludeData(id, 1, 3);
    input.RecoverDeletion(transaction);
    // Nine calls, nine lines, in the order of the calls. The texts are compared literally, and the
    // method names in them differ in part from those called: SetValueAt logs as SetDataAtIndex.
    // Neighbouring literals without a comma between them form one line.
    EXPECT_EQ(log.Lines(),
        (QStringList {
            "ZDataInput::SetDataAtIndex: Error adding/modifying data, error(4) = StorageBufferError, index = "
            "2",
            "ZDataInput::SetDataAtIndex: Error adding/modifying string data, error(4) = StorageBufferError, "
            "index = 2",
            "ZDataInput::InsertDataAtIndex: Error inserting data, error(4) = StorageBufferError, beforeIndex "
            "= 4",
            "ZDataInput::InsertDataAtIndex: Error adding/modifying string data, error(4) = "
            "StorageBufferError, "
            "beforeIndex = 4",
            "ZDataInput::ClearDataRangeAtIndex: Error clearing data range, error(4) = StorageBufferError, "
            "begin index = 1, end index = 3",
            "ZDataInput::DeleteDataRangeAtIndex: Error deleting data range, error(4) = StorageBufferError, "
            "begin index = 1, end index = 3",
            "ZDataInput::ExludeData: Error excluding data range, error(4) = StorageBufferError, "
            "begin index = 1, end index = 3",
            "ZDataInput::ExludeData: Error including data range, error(4) = StorageBufferError, "
            "begin index = 1, end index = 3",
            "ZDataInput::RecoverDeletedDataBlock: Error deleting data range, error(4) = StorageBufferError, "
            "transaction ID = {0b7e3c52-5d1a-4c0e-9f3b-7a2d6c1e8f40}",
        }));
}

// Walks one input through a pending run, refused source types, a repeated connection and the final
// release. The parts depend on the state left by the one before.
TEST_F(ZDataInputTest, ConnectionEdgeCases)
{
    ZDataSet* first = nullptr;
    WatchedMeasurement* source = MakeSource(1007, 5, &first);
    // Declared before the input, so it is still there while the input is being destroyed.
    TestIndependentMeasurement time(1002, ZData::IIndependentMeasurement::TimeKind);
    // The null entry checks that a gap in the owner's list of independent sources is passed over.
    mOwner.mIndependentSources = { &time, nullptr };
    ZDataInput input(&mOwner);
    input.SetInputIndex(2);

    // A run that does not exist yet stays pending; connecting again once it exists binds it.
    const QUuid later = QUuid::createUuid();
    input.SetDataConnection(source, later, false);
    EXPECT_FALSE(input.IsConnected());
    EXPECT_EQ(input.GetCount(), 0u);
    EXPECT_EQ(input.GetPendingDataSetID(), later);
    // The source counts as used, and the independent source knows of it, even though the run does
    // not exist yet.
    EXPECT_EQ(source->GetUseCount(), 1);
    EXPECT_EQ(time.mAssociations, QList<QUuid> { source->GetEUID() });
    // Made with the very id the input is waiting for.
    ZDataSet* second = source->Add(2, 1, later);
    second->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(42));
    // The arguments are the same as in the first call, yet it must not be skipped as a repetition,
    // because the run was not bound then.
    input.SetDataConnection(source, later, false);
    EXPECT_TRUE(input.IsConnected());
    EXPECT_EQ(input.GetCount(), 1u);
    EXPECT_TRUE(input.GetPendingDataSetID().isNull());

    // Video and audio are refused; the same connection again changes and raises nothing.
    WatchedMeasurement* video = Register(200, QStringLiteral("video"));
    WatchedMeasurement* audio = Register(201, QStringLiteral("audio"));
    mOwner.Take();
    // A refused source must not cost the input the connection it has; the checks below find the
    // old source and run still in place.
    input.SetDataConnection(video, QUuid(), false);
    input.SetDataConnection(audio, QUuid(), false);
    input.SetDataConnection(source, later, false);
    EXPECT_EQ(input.GetDataSetID(), later);
    EXPECT_EQ(input.GetDataSource(), source);
    // Neither refused source was taken into use, not even in passing with the use left behind.
    EXPECT_EQ(video->GetUseCount() + audio->GetUseCount(), 0);
    EXPECT_EQ(source->GetUseCount(), 1);
    EXPECT_TRUE(mOwner.Take().isEmpty());

    // A null source lets go of everything, gives the use back, takes the default format again and
    // tells the owner's independent sources.
    ZNumberFormatter own;
    own.SetFixedDecimals(5);
    // An own format and an extra adapter are set first, so that the release has something to undo.
    input.SetNumberFormatter(own, false);
    input.AddUpstreamAdapter(new PassThroughTestAdapter(50));
    mOwner.Take();
    input.SetDataConnection(nullptr, QUuid(), false);
    // The extra adapter is gone too: releasing the source empties the whole chain, unlike
    // suspending, which keeps such adapters.
    EXPECT_EQ(input.GetUpstream(), nullptr);
    EXPECT_EQ(input.GetDataSource(), nullptr);
    EXPECT_EQ(input.GetDataInfo(), nullptr);
    EXPECT_EQ(source->GetUseCount(), 0);
    EXPECT_TRUE(input.IsUsingDefaultNumberFormat());
    // Built separately as the reference for what the input must fall back to after its five
    // decimals.
    ZNumberFormatter defaults;
    defaults.SetDefaultDigits();
    EXPECT_FALSE(input.GetNumberFormatter().DiffersFrom(defaults));
    // The return to the default format is the one report of the release.
    EXPECT_EQ(mOwner.Take(), QStringList { "2: format default decimals 2" });
    EXPECT_TRUE(time.mAssociations.isEmpty());
}

// The last argument of the connection decides what happens to extra adapters when the source
// changes: true carries them over to the new source, false removes them.
TEST_F(ZDataInputTest, AdaptersAreKeptOrRemovedWithTheSource)
{
    ZDataSet* run = nullptr;
    WatchedMeasurement* a = MakeSource(1007, 5, &run);
    ZDataSet* otherRun = nullptr;
    WatchedMeasurement* b = MakeSource(1000, 3, &otherRun);
    ZDataInput input(&mOwner);
    input.SetDataConnection(a, run->GetID(), false);
    input.AddUpstreamAdapter(new PassThroughTestAdapter(50));

    input.SetDataConnection(b, otherRun->GetID(), true);
    EXPECT_EQ(input.GetCount(), 3u);
    // The pass-through adapter is found under this type, and in front of the new data it is still
    // the one added for the first source.
    ASSERT_NE(input.FindInChain(ZDataAdapter::TypeOffset, true), nullptr);
    // The use moves along with the connection: the old source is given back and the new one is
    // counted once.
    EXPECT_EQ(a->GetUseCount(), 0);
    EXPECT_EQ(b->GetUseCount(), 1);

    // The same change in the other direction, now without keeping the adapters.
    input.SetDataConnection(a, run->GetID(), false);
    EXPECT_EQ(input.GetCount(), 5u);
    EXPECT_EQ(input.FindInChain(ZDataAdapter::TypeOffset, true), nullptr);
}

// Two inputs on the same run, one with an owner and one without, see first a foreign run deleted
// and then their own.
TEST_F(ZDataInputTest, ADeletedRunReachesTheOwnerOnlyWhenItIsTheBoundOne)
{
    ZDataSet* bound = nullptr;
    WatchedMeasurement* source = MakeSource(1007, 5, &bound);
    ZDataSet* other = source->Add(2);
    ZDataInput owned(&mOwner);
    owned.SetDataConnection(source, bound->GetID(), false);
    // An input may be without an owner; it then has nobody to report to and must cope with the
    // deletion itself.
    ZDataInput alone(nullptr);
    alone.SetDataConnection(source, bound->GetID(), false);

    // Another run of the same source is none of the input's concern, so there is no report and no
    // loss of connection.
    source->DeleteDataSet(other->GetID(), false);
    EXPECT_TRUE(mOwner.Take().isEmpty());
    EXPECT_TRUE(alone.IsConnected());

    source->DeleteDataSet(bound->GetID(), true);
    // The index is -1 because none was set, and the true passed to the deletion comes back as the
    // word kept.
    EXPECT_EQ(mOwner.Take(), QStringList { "-1: data set deleted kept" });
    // The run is let go, but the source stays connected, so another run of it can still be chosen.
    EXPECT_FALSE(alone.IsConnected());
    EXPECT_EQ(alone.GetDataInfo(), nullptr);
    EXPECT_EQ(alone.GetDataSource(), source);
}

// An input follows format and accuracy of its source until it gets settings of its own. The two
// are given up separately, by one call each.
TEST_F(ZDataInputTest, TheSourcesFormatAndErrorsAreFollowedUntilTheDisplaySetsItsOwn)
{
    ZDataSet* run = nullptr;
    WatchedMeasurement* source = MakeSource(1007, 5, &run);
    ZDataInput input(&mOwner);
    input.SetInputIndex(1);
    input.SetDataConnection(source, run->GetID(), false);
    mOwner.Take();

    ChangeSourceFormat(*source, 4);
    source->SetAccuracyType(1);
    EXPECT_EQ(input.GetNumberFormatter().GetFixedDecimals(), 4);
    EXPECT_EQ(input.GetAccuracyType(), 1);
    // The second line is the form of a reload from the source, with index and type left at 0,
    // though the input has index 1 and now type 1.
    EXPECT_EQ(mOwner.Take(),
        (QStringList { "1: format default decimals 4", "1: error options index 0 type 0 changed 0" }));

    ZNumberFormatter own;
    own.SetFixedDecimals(1);
    input.SetNumberFormatter(own, false);
    // Stops following the accuracy without changing it, so the one report expected below belongs
    // to the format.
    input.SetUsingGlobalDefaultAccuracy(false);
    EXPECT_EQ(mOwner.Take(), QStringList { "1: format own decimals 1" });
    ChangeSourceFormat(*source, 6);
    source->SetAccuracyType(2);
    EXPECT_TRUE(mOwner.Take().isEmpty());
    EXPECT_EQ(input.GetNumberFormatter().GetFixedDecimals(), 1);
    // The input keeps type 1, the last one it followed, while the source has moved on to 2.
    EXPECT_EQ(input.GetAccuracyType(), 1);
}

// Suspending takes away access to the data without forgetting the connection, so resuming needs no
// source or id from the caller.
TEST_F(ZDataInputTest, SuspendingDropsOnlyTheDataSetAdapterAndResumingBringsANewOne)
{
    ZDataSet* run = nullptr;
    WatchedMeasurement* source = MakeSource(1007, 5, &run);
    ZDataInput input(&mOwner);
    input.SetDataConnection(source, run->GetID(), false);
    input.AddUpstreamAdapter(new PassThroughTestAdapter(50));

    input.SetSuspended(true);
    EXPECT_TRUE(input.IsSuspended());
    EXPECT_FALSE(input.IsConnected());
    EXPECT_EQ(input.GetCount(), 0u);
    // The id is still known while suspended; resuming reaches the same run with it.
    EXPECT_EQ(input.GetDataSetID(), run->GetID());
    EXPECT_EQ(input.FindInChain(ZDataAdapter::TypeDataSet, true), nullptr);
    EXPECT_NE(input.FindInChain(ZDataAdapter::TypeOffset, true), nullptr);

    input.SetSuspended(false);
    EXPECT_TRUE(input.IsConnected());
    EXPECT_EQ(input.GetCount(), 5u);
    EXPECT_EQ(input.GetDataSetID(), run->GetID());
    ZDataAdapter* converter = input.FindInChain(ZDataAdapter::TypeOffset, true);
    ASSERT_NE(converter, nullptr);
    // The new data set adapter has to go in at the far end, behind the adapter that stayed; placed
    // in front of it, it would cut that adapter off from the values.
    EXPECT_EQ(converter->GetUpstream()->GetAdapterType(), ZDataAdapter::TypeDataSet);
    // Suspending and resuming leaves the source counted once, with no second use added on the way
    // back.
    EXPECT_EQ(source->GetUseCount(), 1);
}

// Triggers four changes at the source and expects three reports: a new name is not passed on to
// the owner.
TEST_F(ZDataInputTest, TheOwnerHearsEachEventOnceInOrder)
{
    ZDataSet* run = nullptr;
    WatchedMeasurement* source = MakeSource(1007, 5, &run);
    ZDataInput input(&mOwner);
    input.SetInputIndex(0);
    input.SetDataConnection(source, run->GetID(), false);
    mOwner.Take();

    source->SetLongName(QStringLiteral("renamed"));
    source->SetDefaultUnit(source->GetDefaultUnit() + 1);
    // The run goes before the source, so that each of the two deletions gives its own line.
    source->DeleteDataSet(run->GetID(), true);
    ASSERT_TRUE(mRepository->DeleteDataSource(source->GetEUID(), true));
    // The source is still read after its deletion, so the test depends on a kept deletion leaving
    // the object alive. This is the new unit; the old one is one less.
    const int unit = source->GetDefaultUnit();
    EXPECT_EQ(mOwner.Take(),
        (QStringList { QStringLiteral("0: unit %1 to %2").arg(unit - 1).arg(unit), "0: data set deleted kept",
            "0: source deleted kept" }));
}

// Destroying an input has to release its source just as disconnecting does, or the source would
// count as used for good.
TEST_F(ZDataInputTest, AnInputDeletedWhileConnectedGivesBackItsUse)
{
    ZDataSet* run = nullptr;
    WatchedMeasurement* source = MakeSource(1007, 5, &run);
    {
        // The inner block ends the input's life before the checks below.
        ZDataInput input(&mOwner);
        input.SetDataConnection(source, run->GetID(), false);
        input.AddUpstreamAdapter(new PassThroughTestAdapter(50));
        EXPECT_EQ(source->GetUseCount(), 1);
    }
    EXPECT_EQ(source->GetUseCount(), 0);
    // Nothing was taken before, so this covers the whole life of the input: neither connecting nor
    // destroying it reports to the owner.
    EXPECT_TRUE(mOwner.Take().isEmpty());
}

// A constant has one value and no runs. The input can hold it and describe it, but offers no
// measurement and no rows to edit.
TEST_F(ZDataInputTest, ASingleValueSourceIsHeldWithoutADataSet)
{
    // The repository makes the constant and returns a token for it; the source itself is then
    // looked up by the token's id.
    const ZDataToken token
        = mRepository->CreateConstant(QStringLiteral("g"), ZDataValue::MakeSet(9.81), true);
    ZData::IDataSource* constant = mRepository->FindDataSource(token.GetEUID());
    ASSERT_NE(constant, nullptr);
    ZDataInput input(&mOwner);
    // For a measurement a null id would leave the run open, but here there is no run to name.
    input.SetDataConnection(constant, QUuid(), false);
    EXPECT_EQ(input.GetDataSource(), constant);
    // Callers must expect null here although a source is connected.
    EXPECT_EQ(input.GetMeasurement(), nullptr);
    EXPECT_EQ(input.GetMeasurementSource(), nullptr);
    EXPECT_EQ(constant->GetUseCount(), 1);
    EXPECT_EQ(input.GetDataToken().GetDataSourceType(), 100);
    ZDataSymbol symbol;
    EXPECT_TRUE(input.GetSymbol(symbol));
    // The source is there but no data set is, so an edit gets the same answer as on an unconnected
    // input.
    EXPECT_EQ(input.SetValueAt(0, NoTime, ZDataValue::MakeSet(1)), uint32_t(ZData::NoDataConnection));

    input.SetDataConnection(nullptr, QUuid(), false);
    // A source held without a data set is counted and given back like one with a run.
    EXPECT_EQ(constant->GetUseCount(), 0);
}
