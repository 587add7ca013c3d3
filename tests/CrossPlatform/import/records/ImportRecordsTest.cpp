/*
 * Fills the import records by hand, writes them as XML below a DataRepository element and checks
 * attributes, storage types and points read back. Data sets collect points into storage that
 * depends on a live ZDataRepository, so the fixture creates one for each test, and tests that
 * destroy it put a new one back before they end. Measurements take the data sets and are written
 * through DataSource, while runs go through RunParameterTable. Sample periods live in a static
 * table shared by the whole process, so the test that uses them clears it before and after.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/data/TemporaryStaging.h"

#include "CrossPlatform/import/records/CalculationMeasurement.h"
#include "CrossPlatform/import/records/DataMeasurement.h"
#include "CrossPlatform/import/records/DataSetRecord.h"
#include "CrossPlatform/import/records/ExperimentalConstantDataSource.h"
#include "CrossPlatform/import/records/RepositoryElements.h"
#include "CrossPlatform/import/records/RunParameterTable.h"
#include "CrossPlatform/import/records/SamplePeriodTable.h"
#include "CrossPlatform/import/records/UserEnteredMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDomDocument>
#include <QDomElement>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace ImportHelper;

// Gives each test a new repository and an empty root element to write into. Elements written by
// one test are never seen by another.
class ImportRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRoot = mDocument.createElement(QStringLiteral("DataRepository"));
        mDocument.appendChild(mRoot);
    }
    void TearDown() override { ZDataRepository::DestroyInstance(); }

    // Looks at direct children only and returns the first match, or a null element if there is
    // none. Attributes of a null element read as empty text, so chained calls on a missing element
    // fail a comparison instead of crashing.
    QDomElement Child(const QDomElement& parent, const QString& name) const
    {
        return parent.firstChildElement(name);
    }

    QDomDocument mDocument;
    QDomElement mRoot;
};

TEST_F(ImportRecordsTest, UnitTexts)
{
    // A catalog unit whose name starts with the degree sign, reached through "deg".
    const QMap<QString, qint64>& units = ZHWResourceInfo::Instance().GetUnitTextMap();
    QString degree;
    // Takes a unit only if its "deg" spelling is not a catalog entry itself. Otherwise a plain
    // lookup would find it, and the replacement of "deg" by the degree sign would go untested.
    // With several such units the last one is used.
    for (auto it = units.cbegin(); it != units.cend(); ++it)
        if (it.key().startsWith(QChar(0x00B0)) && !units.contains(QStringLiteral("deg") + it.key().mid(1)))
            degree = it.key();
    ASSERT_FALSE(degree.isEmpty()) << "the starter catalog has a unit in degrees";
    // One 64-bit number carries two: the unit in the low 32 bits and the generic type in the high
    // 32. A value of (3 << 32) + 7 would mean unit 7 and generic type 3.
    const qint64 expected = units.value(degree);
    struct Case
    {
        QString text;
        int32_t unit;
        int32_t generic;
        QString custom;
    };
    // A known text gives the catalog's numbers and no custom text. An unknown one gives CustomUnit
    // and is kept word for word. An empty one also gives CustomUnit, but with nothing to keep.
    const Case cases[] = {
        { QStringLiteral("deg") + degree.mid(1), int32_t(expected & 0xFFFFFFFF), int32_t(expected >> 32),
            QString() },
        { QStringLiteral("furlongs/fortnight"), DataSource::CustomUnit, 0,
            QStringLiteral("furlongs/fortnight") },
        { QString(), DataSource::CustomUnit, 0, QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        DataMeasurement record;
        record.SetUnitFromText(c.text);
        EXPECT_EQ(record.mDefaultUnit, c.unit);
        EXPECT_EQ(record.mBaseUnit, c.unit);
        EXPECT_EQ(record.mGenericType, c.generic);
        EXPECT_EQ(record.mCustomUnitText, c.custom);
        QDomElement element = DataSource::WriteMeasurementElement(record, mRoot);
        // The attribute is left out when there is no custom text, so the empty unit must not write
        // an empty CustomUnitString.
        EXPECT_EQ(element.hasAttribute(QStringLiteral("CustomUnitString")), !c.custom.isEmpty());
    }
    // SetUnitFromText turns an unknown text into a custom unit, whereas the lookup itself reports
    // it by returning false.
    qint64 value = 0;
    EXPECT_FALSE(DataSource::LookUpUnitText(QStringLiteral("furlongs/fortnight"), value));
}

TEST_F(ImportRecordsTest, ConstantIntervalsAndStorageTypes)
{
    DataSetRecord even(DataSetRecord::SensorValues);
    DataSetRecord uneven(DataSetRecord::SensorValues);
    const double times[] = { 0, 0.5, 1, 1.5 };
    for (double t : times) {
        even.AppendPoint(t, t * 2);
        // Only the last time is moved, from 1.5 to 1.6. The steps are then 0.5, 0.5 and 0.6, and a
        // check that stopped early would miss it.
        uneven.AppendPoint(t == 1.5 ? 1.6 : t, 1);
    }
    EXPECT_TRUE(even.HasConstantInterval(4));
    EXPECT_FALSE(uneven.HasConstantInterval(4));
    // A single point has no step to measure, so it does not count as evenly spaced.
    EXPECT_FALSE(even.HasConstantInterval(1));
    ASSERT_TRUE(even.ConvertToIntervalStorage());
    EXPECT_EQ(even.GetIndependentStorage()->GetStorageType(), IDataStorage::IntervalCache);
    // After the conversion the times come from the interval, and row 3 must still give 3 * 0.5 =
    // 1.5 with its value 3.0 untouched.
    EXPECT_EQ(even.GetPoint(3), QPointF(1.5, 3.0));
    // A row beyond the four stored ones reads as NaN. It must not be worked out from the interval
    // as 9 * 0.5 = 4.5.
    EXPECT_TRUE(std::isnan(even.GetPoint(9).x()));
    EXPECT_FALSE(even.HasConstantInterval(4)); // no plain cache any more

    DataMeasurement sensor;
    sensor.AddDataSet(new DataSetRecord(DataSetRecord::SensorValues));
    // Two points are the fewest that make a step, and they are enough for the conversion to
    // succeed.
    sensor.GetDataSet(0)->AppendPoint(0, 1);
    sensor.GetDataSet(0)->AppendPoint(0.5, 2);
    ASSERT_TRUE(sensor.GetDataSet(0)->ConvertToIntervalStorage());
    auto* text = new DataSetRecord(DataSetRecord::TextColumn);
    text->AppendIndexedText(0, QStringLiteral("red"));
    UserEnteredMeasurement column;
    column.AddDataSet(text);
    const QDomElement sensorElement = DataSource::WriteMeasurementElement(sensor, mRoot);
    const QDomElement columnElement = DataSource::WriteMeasurementElement(column, mRoot);
    // Returns the dependent storage type first and the independent one second, taken from the
    // first data set of the source. A missing element on the way gives empty text, which matches
    // none of the expected pairs.
    auto storageTypes = [this](const QDomElement& source) {
        const QDomElement segment
            = Child(Child(source, QStringLiteral("DataSet")), QStringLiteral("DataSegmentElement"));
        return qMakePair(Child(segment, QStringLiteral("DependentStorageElement"))
                             .attribute(QStringLiteral("StorageType")),
            Child(segment, QStringLiteral("IndependentStorageElement"))
                .attribute(QStringLiteral("StorageType")));
    };
    // The "1" is the independent storage after its conversion to an interval. The text column was
    // not converted and writes its own pair of types.
    EXPECT_EQ(storageTypes(sensorElement), qMakePair(QStringLiteral("0"), QStringLiteral("1")));
    EXPECT_EQ(storageTypes(columnElement), qMakePair(QStringLiteral("7"), QStringLiteral("4")));
    EXPECT_EQ(columnElement.attribute(QStringLiteral("DataGroup")), QStringLiteral("2"));
    // The column never set mDataSetsTrackRuns, so this pins the default of the flag.
    EXPECT_EQ(columnElement.attribute(QStringLiteral("DataSetsTrackRuns")), QStringLiteral("FALSE"));
}

// More rows than one block read, so that every step between blocks is looked at too.
TEST_F(ImportRecordsTest, RowsAtOnceMatchRowsOneByOne)
{
    constexpr uint32_t rows = 9000;
    // Rows of (time, value, other) as a file holds them.
    std::vector<double> table(size_t(rows) * 3);
    for (uint32_t r = 0; r < rows; ++r) {
        // A step of 0.125 is exact in binary, so the times are evenly spaced without rounding. The
        // values run from -3.5 to 2.5 in steps of one and never equal the -1.0 of the third
        // column, so reading with a wrong stride shows up.
        table[r * 3] = r * 0.125;
        table[r * 3 + 1] = double(r % 7) - 3.5;
        table[r * 3 + 2] = -1.0;
    }
    DataSetRecord atOnce(DataSetRecord::SensorValues);
    DataSetRecord oneByOne(DataSetRecord::SensorValues);
    // The two pointers start at the time and the value of the first row, and the stride of 3
    // counts doubles, not bytes. Row 2 is read from table[6] and table[7].
    atOnce.AppendPoints(table.data(), table.data() + 1, rows, 3);
    for (uint32_t r = 0; r < rows; ++r)
        oneByOne.AppendPoint(table[r * 3], table[r * 3 + 1]);
    ASSERT_EQ(atOnce.GetCount(), rows);
    std::vector<double> x;
    std::vector<double> y;
    // Starts at row 4900 and asks for 4102 rows, of which only 4100 exist. Both vectors still get
    // the full length, with the last two entries filled with NaN.
    atOnce.GetPoints(rows - 4100, 4102, x, y);
    ASSERT_EQ(x.size(), size_t(4102));
    for (uint32_t k = 0; k < 4100; ++k) {
        ASSERT_EQ(QPointF(x[k], y[k]), oneByOne.GetPoint(rows - 4100 + k)) << k;
    }
    EXPECT_TRUE(std::isnan(x[4100]) && std::isnan(y[4101])); // beyond the count
    EXPECT_TRUE(atOnce.HasConstantInterval(rows));
    // Asking about more rows than are stored gives false, even though all the stored ones are
    // evenly spaced.
    EXPECT_FALSE(atOnce.HasConstantInterval(rows + 1));

    // One uneven step right after the first block, and one at the very end.
    for (const uint32_t uneven : { 4097u, rows - 1 }) {
        // All times from the chosen row on are shifted by 1.0, so just the step into that row is
        // uneven, 1.125 instead of 0.125. Looking at the rows before it alone must still give an
        // even spacing.
        DataSetRecord paused(DataSetRecord::SensorValues);
        for (uint32_t r = 0; r < rows; ++r)
            paused.AppendPoint(r * 0.125 + (r >= uneven ? 1.0 : 0.0), 1.0);
        EXPECT_FALSE(paused.HasConstantInterval(rows)) << uneven;
        EXPECT_TRUE(paused.HasConstantInterval(uneven)) << uneven;
    }
}

// Held-back times end up as the same storage a record appended row by row would have: an interval
// when evenly spaced, else every time in its place, also past the rows the memory holds at most.
TEST_F(ImportRecordsTest, HeldBackTimesStoreAsAppended)
{
    // The row counts lie on both sides of what memory holds, and each is tried with even and with
    // uneven times.
    struct Case
    {
        uint32_t rows;
        bool even;
    };
    for (const Case& c : { Case { 50, true }, Case { 50, false }, Case { (1u << 21) + 5, true },
             Case { (1u << 21) + 5, false } }) {
        std::vector<double> table(size_t(c.rows) * 2);
        for (uint32_t r = 0; r < c.rows; ++r) {
            // The uneven case shifts the last two rows by 0.1. With 50 rows the step from row 47
            // to 48 is 0.35 while the last step is 0.25 again, so checking the first and last
            // steps alone would not be enough.
            table[r * 2] = r * 0.25 + (!c.even && r + 2 >= c.rows ? 0.1 : 0.0);
            table[r * 2 + 1] = double(r % 11);
        }
        DataSetRecord held(DataSetRecord::SensorValues);
        // Has to come before the first append, so that the times are held back from row 0 on.
        held.HoldBackIndependent();
        // The first row goes in alone and the rest in one call, so both ways of appending must add
        // to the same held-back times. The pointers therefore start at row 1 and the count is one
        // less.
        held.AppendPoint(table[0], table[1]);
        held.AppendPoints(table.data() + 2, table.data() + 3, c.rows - 1, 2);
        // As an importer finishes a run: past what memory holds, the storage itself is looked at.
        const bool interval = held.StoreHeldBack(true)
            || (held.HasConstantInterval(c.rows) && held.ConvertToIntervalStorage());
        // Whichever of the two ways made the interval, the outcome may depend only on the spacing
        // of the times and not on the number of rows.
        EXPECT_EQ(interval, c.even) << c.rows;
        EXPECT_EQ(held.GetIndependentStorage()->GetStorageType(),
            c.even ? IDataStorage::IntervalCache : IDataStorage::NumberCache);
        // Times and values must both be complete. A count short by some rows would mean that
        // held-back times were dropped when memory ran full.
        ASSERT_EQ(held.GetIndependentStorage()->GetCount(), c.rows);
        ASSERT_EQ(held.GetCount(), c.rows);
        // Looks at both ends and the middle. The last two rows are the shifted ones in the uneven
        // case.
        for (const uint32_t r : { 0u, 1u, c.rows / 2, c.rows - 2, c.rows - 1 })
            EXPECT_EQ(held.GetPoint(r), QPointF(table[r * 2], table[r * 2 + 1])) << c.rows << " " << r;
    }
    // Written without being stored first: nothing held back is lost, and no interval is made.
    DataMeasurement sensor;
    // The times 0 to 4 are evenly spaced on purpose: the plain number storage expected below shows
    // that writing alone does not turn them into an interval.
    auto* unsettled = new DataSetRecord(DataSetRecord::SensorValues);
    unsettled->HoldBackIndependent();
    for (int r = 0; r < 5; ++r)
        unsettled->AppendPoint(r, r);
    sensor.AddDataSet(unsettled);
    // Writing has to put the held-back times into storage by itself, as StoreHeldBack was never
    // called.
    sensor.WriteDataSets(mRoot);
    EXPECT_EQ(unsettled->GetIndependentStorage()->GetStorageType(), IDataStorage::NumberCache);
    EXPECT_EQ(unsettled->GetIndependentStorage()->GetCount(), 5u);
}

TEST_F(ImportRecordsTest, AppendingWithoutStorageOrFiniteNumbers)
{
    DataSetRecord numbers(DataSetRecord::CalculatedValues);
    // Large, fractional and NaN values have to come back as they went in. The NaN still takes up a
    // row, which the count of 5 below relies on.
    numbers.AppendIndexedValue(0, 299792458.0);
    numbers.AppendIndexedValue(1, 0.1);
    numbers.AppendIndexedValue(2, std::nan(""));
    EXPECT_EQ(numbers.GetPoint(0).y(), 299792458.0);
    EXPECT_EQ(numbers.GetPoint(1).y(), 0.1);
    EXPECT_TRUE(std::isnan(numbers.GetPoint(2).y()));
    // Floats are read as x, y pairs and the length counts floats. Five of them make (1, 2) and (3,
    // 4), and the lone 5 is left out. With the three rows above that gives 5 rows, the last at
    // index 4.
    const float pairs[] = { 1, 2, 3, 4, 5 };
    numbers.AppendPoints(pairs, 5);
    EXPECT_EQ(numbers.GetCount(), 5u);
    EXPECT_EQ(numbers.GetPoint(4), QPointF(3, 4));

    ZDataRepository::DestroyInstance(); // no repository: no storage, and appends do nothing
    DataSetRecord empty(DataSetRecord::SensorValues);
    {
        // Two appends fail but just one message is expected, so a long import does not fill the
        // log with one line per row.
        LogCapture log;
        empty.AppendPoint(1, 2);
        empty.AppendPoint(3, 4);
        EXPECT_EQ(log.Count(QStringLiteral("no storage")), 1);
    }
    // A record without storage acts as an empty one: its count is 0, and the interval check and
    // the conversion return false.
    EXPECT_EQ(empty.GetCount(), 0u);
    EXPECT_FALSE(empty.HasConstantInterval(2));
    EXPECT_FALSE(empty.ConvertToIntervalStorage());
    // Puts a repository back for TearDown, which destroys the instance.
    ZDataRepository::CreateInstance();
}

TEST_F(ImportRecordsTest, CalculationsGroupsAndMarkers)
{
    CalculationMeasurement calculation;
    calculation.mTypeCode = 1005;
    calculation.AddDataSet(new DataSetRecord(DataSetRecord::RangeValues));
    calculation.GetDataSet(0)->mDataGroupNumber = 4;
    // The only data set of this calculation is numbered 1, whatever it had before, so the 4 set
    // above is replaced.
    calculation.SetDataGroup(10);
    EXPECT_EQ(calculation.GetDataSet(0)->mDataGroupNumber, 1);
    const QDomElement element = DataSource::WriteMeasurementElement(calculation, mRoot);
    // The range data set decides the written group: it is 7, not the 10 handed to SetDataGroup.
    EXPECT_EQ(element.attribute(QStringLiteral("DataGroup")), QStringLiteral("7"));
    // A calculation writes its data set as DataSetAttributes and not as a DataSet element. The
    // symbol goes inside that element.
    EXPECT_TRUE(Child(element, QStringLiteral("DataSet")).isNull());
    const QDomElement attributes = Child(element, QStringLiteral("DataSetAttributes"));
    EXPECT_EQ(attributes.attribute(QStringLiteral("DataGroup")), QStringLiteral("7"));
    EXPECT_EQ(attributes.attribute(QStringLiteral("DataSetIndVarType")), QStringLiteral("2"));
    EXPECT_FALSE(Child(attributes, QStringLiteral("DataSymbol")).isNull());

    // The range of a calculation without data references writes as a range.
    DataMeasurement ranges;
    // The same kind of range in a plain DataMeasurement does write a DataSet element, with the
    // same group and independent variable type as above.
    ranges.AddDataSet(new DataSetRecord(DataSetRecord::CalculationRange));
    const QDomElement rangeSet
        = Child(DataSource::WriteMeasurementElement(ranges, mRoot), QStringLiteral("DataSet"));
    EXPECT_EQ(rangeSet.attribute(QStringLiteral("DataSetIndVarType")), QStringLiteral("2"));
    EXPECT_EQ(rangeSet.attribute(QStringLiteral("DataGroup")), QStringLiteral("7"));
    EXPECT_EQ(rangeSet.attribute(QStringLiteral("DataSetReadOnly")), QStringLiteral("FALSE"));

    CalculationMeasurement two;
    // With two data sets the numbers tell them apart, so the 3 has to survive the call that turned
    // 4 into 1 above.
    two.AddDataSet(new DataSetRecord(DataSetRecord::CalculatedValues));
    two.AddDataSet(new DataSetRecord(DataSetRecord::CalculatedValues));
    two.GetDataSet(0)->mDataGroupNumber = 3;
    two.SetDataGroup(10);
    EXPECT_EQ(two.GetDataSet(0)->mDataGroupNumber, 3);

    DataSetRecord marked(DataSetRecord::SensorValues);
    // Marker codes are letters: 'E' is 69, which is 5 more than 64, and gives shape 5. Both 64
    // itself and 'H', which is 8 more, are expected to end at shape 1.
    marked.SetColorAndMarker(0xFF0000u, 'H');
    EXPECT_EQ(marked.mSymbol.GetShape(), 1);
    marked.SetColorAndMarker(0xFF0000u, 64);
    EXPECT_EQ(marked.mSymbol.GetShape(), 1);
    marked.SetColorAndMarker(0x00FF00u, 'E');
    EXPECT_EQ(marked.mSymbol.GetShape(), 5);
    EXPECT_EQ(marked.mSymbol.GetColor(), 0x00FF00u);
}

TEST_F(ImportRecordsTest, CommonAttributesAndFixedElements)
{
    // Only the type code and the name are set, so the other attributes checked here are defaults:
    // a display range of 0 to 10, units shown and no accuracy.
    DataMeasurement plain;
    plain.mTypeCode = 1000;
    plain.mName = QStringLiteral("Pressure");
    const QDomElement element = DataSource::WriteMeasurementElement(plain, mRoot);
    EXPECT_EQ(element.attribute(QStringLiteral("DefaultMinimumDisplayValue")), QStringLiteral("0"));
    EXPECT_EQ(element.attribute(QStringLiteral("DefaultMaximumDisplayValue")), QStringLiteral("10"));
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("DefaultAccuracy")));
    EXPECT_EQ(element.attribute(QStringLiteral("LongName")), QStringLiteral("Pressure"));
    EXPECT_EQ(element.attribute(QStringLiteral("ShowUnits")), QStringLiteral("TRUE"));
    ExperimentalConstantDataSource constant;
    constant.mTypeCode = 101;
    constant.mValue = 9.80665;
    // Together with mAccuracy this brings out the DefaultAccuracy attribute that the plain
    // measurement above leaves out.
    constant.mHasDisplayRange = true;
    constant.mAccuracy = 0.5;
    const QDomElement constantElement = DataSource::WriteSourceElement(constant, mRoot);
    EXPECT_EQ(constantElement.attribute(QStringLiteral("Value")), QStringLiteral("9.80665"));
    EXPECT_EQ(constantElement.attribute(QStringLiteral("DefaultAccuracy")), QStringLiteral("0.5"));
    // Nine digits have to be written in full. With Qt's default of six significant digits the text
    // would be 2.99792e+08 and the value would be lost on loading.
    constant.mValue = 299792458.0;
    EXPECT_EQ(DataSource::WriteSourceElement(constant, mRoot).attribute(QStringLiteral("Value")),
        QStringLiteral("299792458"));

    WriteMasterTimeMeasurement(mRoot);
    WriteDataTimerMeasurement(mRoot);
    const QDomElement master = Child(mRoot, QStringLiteral("MasterTimeMeasurement"));
    const QDomElement timer = Child(mRoot, QStringLiteral("DataTimerMeasurement"));
    // The written ids must be the ones the functions return, since other elements can refer to
    // these two measurements only by id.
    EXPECT_EQ(master.attribute(QStringLiteral("EUID")), MasterTimeEuid().toString());
    EXPECT_EQ(timer.attribute(QStringLiteral("EUID")), DataTimerEuid().toString());
    EXPECT_NE(MasterTimeEuid(), DataTimerEuid());
    EXPECT_FALSE(MasterTimeEuid().isNull());
    EXPECT_EQ(timer.attribute(QStringLiteral("Visible")), QStringLiteral("FALSE"));
    EXPECT_EQ(timer.attribute(QStringLiteral("Period")), QStringLiteral("1"));
    // The master time writes this flag as "1", unlike the "TRUE" of the ordinary measurement
    // above, so the two forms must not be merged.
    EXPECT_EQ(master.attribute(QStringLiteral("ShowUnits")), QStringLiteral("1"));
    // A second import in this process refers to the same two.
    QDomDocument second;
    // A new document shows that the ids belong to the process and are not made anew for each
    // write.
    QDomElement again = second.createElement(QStringLiteral("DataRepository"));
    second.appendChild(again);
    WriteMasterTimeMeasurement(again);
    WriteDataTimerMeasurement(again);
    EXPECT_EQ(Child(again, QStringLiteral("MasterTimeMeasurement")).attribute(QStringLiteral("EUID")),
        master.attribute(QStringLiteral("EUID")));
    EXPECT_EQ(Child(again, QStringLiteral("DataTimerMeasurement")).attribute(QStringLiteral("EUID")),
        timer.attribute(QStringLiteral("EUID")));
}

TEST_F(ImportRecordsTest, MasterTimeWithoutTheRepositorysOwn)
{
    // With no repository to ask, the writer has to fall back on its own fixed symbol and unit
    // instead of leaving them out.
    ZDataRepository::DestroyInstance();
    WriteMasterTimeMeasurement(mRoot);
    const QDomElement master = Child(mRoot, QStringLiteral("MasterTimeMeasurement"));
    EXPECT_EQ(master.attribute(QStringLiteral("SymbolName")), QStringLiteral("t"));
    EXPECT_EQ(master.attribute(QStringLiteral("DefaultUnit")), QStringLiteral("256"));
    // TearDown expects an instance to destroy, so one is created again.
    ZDataRepository::CreateInstance();
}

TEST_F(ImportRecordsTest, RunParameters)
{
    SamplePeriodTable::ClearSamplePeriods();
    const QUuid second(QStringLiteral("{00000000-0000-0000-0000-000000000002}"));
    const QUuid first(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    // The periods are set in reverse order of their ids, yet the rates below come out with 01
    // before 02. The output order follows the ids, not the calls.
    SamplePeriodTable::SetSamplePeriod(second, 0.2);
    SamplePeriodTable::SetSamplePeriod(first, 0.01);
    RunParameterTable empty;
    // Even a table without runs writes the seven definitions and one template set with a value for
    // each of them.
    RunParameterTable::WriteRunParameters(empty, mRoot);
    QDomElement group
        = Child(Child(mRoot, QStringLiteral("RunParameters")), QStringLiteral("RunParameterGroup"));
    EXPECT_EQ(group.elementsByTagName(QStringLiteral("RunParameterDefinition")).size(), 7);
    QDomElement set = Child(group, QStringLiteral("RunParameterSet"));
    EXPECT_EQ(set.attribute(QStringLiteral("RunParameterID")), RunParameterTable::TemplateRunId.toString());
    EXPECT_TRUE(set.nextSiblingElement(QStringLiteral("RunParameterSet")).isNull());
    EXPECT_EQ(set.elementsByTagName(QStringLiteral("ParameterValue")).size(), 7);
    // The template set carries no sample rates, although two periods are already registered.
    EXPECT_EQ(set.elementsByTagName(QStringLiteral("SampleRates")).size(), 0);
    // The number is 2^32 - 2, which is -2 stored as an unsigned 32-bit value, so it cannot clash
    // with the run numbers counted from 1.
    EXPECT_EQ(set.elementsByTagName(QStringLiteral("ParameterValue"))
                  .at(1)
                  .toElement()
                  .attribute(QStringLiteral("RunNumber")),
        QStringLiteral("4294967294"));

    // A separate document keeps the template set written above out of the counts below, as
    // elementsByTagName searches the whole subtree.
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("DataRepository"));
    document.appendChild(root);
    RunParameterTable table;
    RunRecord fast;
    fast.mRunNumber = 1;
    fast.mRunId = QUuid::createUuid();
    fast.mName = QStringLiteral("Run 1");
    fast.mPeriod = 0.05;
    table.AddRun(fast);
    // The copy keeps the name and the id of the first run. Only the number, the period and the
    // sampling mode differ, so differences in the output come from these.
    RunRecord own = fast;
    own.mRunNumber = 2;
    own.mPeriod = 0;
    own.mSamplingMode = 3;
    table.AddRun(own);
    RunParameterTable::WriteRunParameters(table, root);
    const QDomNodeList sets = root.elementsByTagName(QStringLiteral("RunParameterSet"));
    // One set for each of the two runs plus the template set. The runs come first, so index 0 is
    // run 1 and index 1 is run 2.
    ASSERT_EQ(sets.size(), 3);
    // Shortens each rate to the last two digits of the sensor id and its period. An id in braces
    // has 38 characters, so mid(35, 2) takes the two before the closing brace, giving texts such
    // as "02=0.2".
    auto rates = [&sets](int index) {
        QStringList found;
        const QDomNodeList list = sets.at(index).toElement().elementsByTagName(QStringLiteral("SampleRates"));
        for (int i = 0; i < list.size(); ++i)
            found << list.at(i).toElement().attribute(QStringLiteral("SensorID")).mid(35, 2)
                    + QLatin1Char('=') + list.at(i).toElement().attribute(QStringLiteral("Period"));
        return found.join(QLatin1Char(' '));
    };
    // A period set on the run applies to all sensors, so both get 0.05.
    EXPECT_EQ(rates(0), QStringLiteral("01=0.05 02=0.05"));
    // A run period of 0 means none is set, and each sensor falls back to its own registered
    // period.
    EXPECT_EQ(rates(1), QStringLiteral("01=0.01 02=0.2"));
    // Picks a value by its position within the set, so these checks also pin the order of the
    // parameters: the run name at 3 and the sampling mode at 4.
    auto value = [&sets](int index, int key, const char* name) {
        return sets.at(index)
            .toElement()
            .elementsByTagName(QStringLiteral("ParameterValue"))
            .at(key)
            .toElement()
            .attribute(QLatin1String(name));
    };
    // The first run never set a mode, so "1" is the default of RunRecord.
    EXPECT_EQ(value(0, 4, "SamplingMode"), QStringLiteral("1"));
    EXPECT_EQ(value(1, 4, "SamplingMode"), QStringLiteral("3"));
    EXPECT_EQ(value(0, 3, "RunName"), QStringLiteral("Run 1"));
    RunRecord found;
    // The search goes by run number. Both runs share one id, so the mode of 3 proves that the
    // second record was found.
    EXPECT_TRUE(table.FindRun(2, found));
    EXPECT_EQ(found.mSamplingMode, 3);
    EXPECT_FALSE(table.FindRun(5, found));
    // Leaves the static table empty, so these periods do not turn up in runs written by later
    // tests.
    SamplePeriodTable::ClearSamplePeriods();
}

} // namespace
