/*
 * Writes a test's description of a handheld data file as nested, numbered children and records
 * through one CompartmentWriter, and offers ready-made descriptions. Bytes() goes through the
 * fields in a fixed order: sensors and timers, then runs, recorded data, manual columns and
 * calculations, then settings, graphs, tables and notes. Many counts have a field of their own
 * that overrides the real size, so a file can claim more than it holds. The ready-made functions
 * only fill in fields, which a test can still change before calling Bytes().
 */
#include "tests/support/import/HandheldFixture.h"

#include "tests/support/import/CompartmentWriter.h"

namespace {

// A negative count means that the real size is written; zero or more is written as given, even
// when wrong. CountOr(-1, 3) gives 3, CountOr(0, 3) gives 0, and CountOr(0x7FFFFFFF, 1) stays
// 2147483647.
int32_t CountOr(int32_t count, size_t given)
{
    return count >= 0 ? count : int32_t(given);
}

void PutInt32Second(CompartmentWriter& writer, uint16_t id, int32_t value)
{
    writer.Current().PutInt32Second(id, value);
}

void WriteList(CompartmentWriter& writer, const HandheldFixture::DataList& list)
{
    writer.Child(4).Text(0, list.mName);
    if (list.mHasRun)
        PutInt32Second(writer, 1, list.mRun);
    writer.Double(4, list.mT0);
    writer.Int(6, int32_t(list.mScaled.size()));
    for (const auto& scaled : list.mScaled) {
        writer.Child(7);
        writer.Current().PutUInt16(0, scaled.mId);
        writer.Double(1, scaled.mScale).Double(2, scaled.mOffset).End();
    }
    // mPairs is flat, x then y, so four values make two points. Blocks are not counted here, so a
    // list given as blocks has to set mPoints itself.
    PutInt32Second(writer, 8, CountOr(list.mPoints, list.mPairs.size() / 2));
    writer.Int(9, list.mMode);
    // Comparing i + 1 avoids the unsigned wrap of size() - 1 on an empty list and drops an
    // unpaired last value: five values give two records.
    for (size_t i = 0; i + 1 < list.mPairs.size(); i += 2)
        writer.Doubles(10, { list.mPairs[i], list.mPairs[i + 1] });
    PutInt32Second(writer, 11, list.mBlockSize);
    for (const std::vector<float>& block : list.mBlocks)
        writer.Current().PutFloatArray(12, uint32_t(block.size()), block.data());
    writer.End();
}

} // namespace

QByteArray HandheldFixture::Bytes() const
{
    CompartmentWriter writer;
    writer.Child(3).Int(0, CountOr(mSensorCount, mSensors.size()));
    for (const Sensor& sensor : mSensors)
        writer.Child(1)
            .Int(0, sensor.mNumber)
            .Int(1, sensor.mSensorId)
            .Double(3, sensor.mPeriod)
            .Int(9, sensor.mAlternative)
            .End();
    writer.Int(2, CountOr(mTimerCount, mTimers.size()));
    for (const Timer& timer : mTimers) {
        writer.Child(3).Int(0, timer.mNumber).Int(1, timer.mType).Int(2, int32_t(timer.mSettings.size()));
        for (const double setting : timer.mSettings)
            writer.Double(3, setting);
        writer.End();
    }
    writer.End();

    writer.Child(4).Int(0, CountOr(mRunCount, mRuns.size()));
    for (const Run& run : mRuns) {
        writer.Child(1);
        PutInt32Second(writer, 0, run.mNumber);
        writer.Text(2, run.mStart).Text(3, run.mStop).End();
    }
    writer.Int(2, CountOr(mRecordedCount, mRecorded.size()));
    // The identifiers of all entries come before the first body. An entry with mPresent false
    // keeps its identifier but gets no body, so a test can write an identifier with nothing behind
    // it.
    for (const Recorded& recorded : mRecorded)
        writer.Int(3, recorded.mIdentifier);
    for (const Recorded& recorded : mRecorded) {
        if (!recorded.mPresent)
            continue;
        writer.Child(4).Child(0).Int(0, recorded.mSourceId).Text(1, recorded.mName).End();
        writer.Int(3, int32_t(recorded.mLists.size()));
        for (const DataList& list : recorded.mLists)
            WriteList(writer, list);
        writer.End();
    }
    writer.Int(5, CountOr(mManualCount, mManual.size()));
    for (const Manual& manual : mManual) {
        writer.Child(6)
            .Child(0)
            .Int(0, manual.mSourceId)
            .Text(1, manual.mName)
            .Text(2, manual.mUnits)
            .End()
            .Bool(1, manual.mTexts);
        // mTexts picks which list is counted, but both are written below, so filling the other one
        // too makes the count disagree with the records.
        writer.Int(2,
            CountOr(
                manual.mCount, manual.mTexts ? size_t(manual.mTextValues.size()) : manual.mNumbers.size()));
        for (const double number : manual.mNumbers)
            writer.Double(3, number);
        for (const QString& text : manual.mTextValues)
            writer.Text(4, text);
        writer.End();
    }
    writer.Int(7, CountOr(mCalculationCount, mCalculations.size()));
    for (const Calculation& calculation : mCalculations) {
        if (!calculation.mPresent)
            continue;
        writer.Child(8)
            .Child(0)
            .Int(0, calculation.mSourceId)
            .Text(1, calculation.mName)
            .Text(2, calculation.mUnits)
            .End()
            .Text(1, calculation.mFormula)
            .Int(4, calculation.mFirstSetting)
            .Int(5, calculation.mSecondSetting)
            .End();
    }
    writer.End();

    if (mHasSettings)
        writer.Child(5).Int(7, mLocale).End();
    // Unlike with CountOr, zero also falls back to the real size. A positive mGraphWindows with no
    // graphs writes a count with no window behind it.
    const int32_t graphs = mGraphWindows > 0 ? mGraphWindows : int32_t(mGraphs.size());
    if (graphs > 0) {
        writer.Child(6).Int(1, graphs);
        for (const Graph& graph : mGraphs) {
            writer.Child(2).Int(1, graph.mTimeAxis).Int(7, int32_t(graph.mInputs.size()));
            for (const auto& input : graph.mInputs)
                writer.Child(8).Int(0, input.first).Int(1, input.second).End();
            writer.Int(9, graph.mAxisCount);
            for (const auto& axis : graph.mAxes)
                writer.Child(10).Double(1, axis.first).Double(2, axis.second).End();
            writer.End();
        }
        writer.End();
    }
    const int32_t tables = mTableWindows > 0 ? mTableWindows : int32_t(mHasTable);
    if (tables > 0) {
        writer.Child(7).Int(1, tables);
        if (mHasTable) {
            writer.Child(2).Int(3, int32_t(mTableEntries.size()));
            // Pairs are split into two series matched by position: (11, 0) and (12, 1) go out as
            // 11, 12 under id 4, then 0, 1 under id 5.
            for (const auto& entry : mTableEntries)
                writer.Int(4, entry.first);
            for (const auto& entry : mTableEntries)
                writer.Int(5, entry.second);
            writer.Int(6, int32_t(mTableColumns.size()));
            for (const int32_t column : mTableColumns)
                writer.Child(7).Int(0, 0).Bool(1, false).Int(4, column).End();
            writer.End();
        }
        writer.End();
    }
    const int32_t notes = mNotesWindows > 0 ? mNotesWindows : int32_t(mNotes.size());
    if (notes > 0 || mHasNotesWindow) {
        writer.Child(9).Int(1, notes);
        for (const QString& note : mNotes)
            writer.Text(2, note);
        writer.End();
    }
    return writer.Bytes();
}

// Both runs have x from 0 to 49.5 in steps of 0.5. The y values start at 20 + run, so run 1 covers
// 21.00 to 21.99 and run 2 covers 22.00 to 22.99, and swapped runs show in the values.
HandheldFixture HandheldFixture::TemperatureAndTimer()
{
    HandheldFixture file;
    file.mSensors.push_back({ 1, 1001, 0, 0.5 });
    file.mTimers.push_back({ 2, 1, { 0.05 } });
    Recorded temperature;
    temperature.mIdentifier = Identifier(1, 1);
    temperature.mSourceId = 11;
    temperature.mName = QStringLiteral("Temp");
    for (int run = 1; run <= 2; ++run) {
        DataList list;
        list.mName = QStringLiteral("Run %1").arg(run);
        list.mRun = run;
        for (int i = 0; i < 100; ++i) {
            list.mPairs.push_back(0.5 * i);
            list.mPairs.push_back(20.0 + run + 0.01 * i);
        }
        temperature.mLists.push_back(list);
    }
    file.mRecorded.push_back(temperature);
    Manual notes;
    notes.mSourceId = 12;
    notes.mName = QStringLiteral("Mass");
    notes.mUnits = QStringLiteral("g");
    notes.mNumbers = { 1.5, 2.5, 3.5 };
    file.mManual.push_back(notes);
    file.mRuns.push_back({ 1, QStringLiteral("01022026093000000"), QStringLiteral("01022026093050000") });
    file.mRuns.push_back({ 2, QStringLiteral("01022026094000000"), QStringLiteral("01022026094050000") });
    file.mLocale = 0x0407;
    file.mGraphWindows = 1;
    return file;
}

HandheldFixture HandheldFixture::TemperatureAndCalculation()
{
    HandheldFixture file = TemperatureAndTimer();
    // Renamed because the formula refers to the column as T. The first point of run 1, 21.0, comes
    // to 69.8.
    file.mRecorded.front().mName = QStringLiteral("T");
    file.mCalculations.push_back(
        { 13, QStringLiteral("F"), QStringLiteral("deg F"), QStringLiteral("T*1.8+32") });
    // Zero lets the count follow mGraphs, here 1.
    file.mGraphWindows = 0;
    file.mGraphs.push_back({ 1, { { 11, 0 } }, 0, {} });
    file.mNotes << QStringLiteral("Warm water, stirred");
    return file;
}

// The huge counts stand over little or no data: one sensor, one recorded entry with two points,
// and no timers, runs, manual columns or graphs. A reader that allocates or loops by the declared
// count alone would exhaust memory or time.
HandheldFixture HandheldFixture::HostileCounts()
{
    HandheldFixture file;
    const int32_t most = 0x7FFFFFFF;
    file.mSensorCount = most;
    file.mTimerCount = most;
    file.mManualCount = most;
    file.mRunCount = most;
    file.mSensors.push_back({ 1, 1001, 0, 0.5 });
    Recorded recorded;
    recorded.mIdentifier = Identifier(1, 1);
    DataList list;
    list.mPoints = most;
    list.mPairs = { 0.0, 1.0, 1.0, 2.0 };
    list.mBlockSize = 1;
    recorded.mLists.push_back(list);
    file.mRecorded.push_back(recorded);
    file.mRecordedCount = most;
    file.mGraphWindows = most;
    file.mLocale = most;
    return file;
}

HandheldFixture HandheldFixture::BlocksAndLinks()
{
    HandheldFixture file;
    file.mSensors.push_back({ 1, 1001, 0, 0.5 });
    file.mTimers.push_back({ 2, 6, { 1.0, 2.0 } });
    for (const int32_t measurement : { 1, 0 }) {
        Recorded recorded;
        recorded.mIdentifier = Identifier(1, measurement);
        recorded.mSourceId = 20 + measurement;
        DataList list;
        list.mName = QStringLiteral("Run 1");
        list.mPoints = 3;
        list.mBlockSize = 3;
        list.mT0 = 1.0;
        // End to end the blocks read 0 10 1 20 2 30: six values for the three points declared,
        // with the pair 1, 20 split across the block edge. Measurement 0 drops its blocks below
        // but still declares three points.
        list.mBlocks = { { 0, 10, 1 }, { 20, 2, 30 } };
        if (measurement == 1)
            list.mScaled.push_back({ 0, 2.0, -1.0 });
        else
            list.mBlocks.clear();
        recorded.mLists.push_back(list);
        file.mRecorded.push_back(recorded);
    }
    Manual texts;
    texts.mSourceId = 30;
    texts.mName = QStringLiteral("Colour");
    texts.mTexts = true;
    // The angle brackets and ampersand have to be escaped if this text ends up in XML.
    texts.mTextValues = QStringList { QStringLiteral("red"), QStringLiteral("<blue & green>") };
    file.mManual.push_back(texts);
    // Same layout as the start times above, but 13, 45 and hour 25 cannot form a real date and
    // time.
    file.mRuns.push_back({ 1, QStringLiteral("13452026250000000"), QString() });
    file.mTableWindows = 2;
    return file;
}
