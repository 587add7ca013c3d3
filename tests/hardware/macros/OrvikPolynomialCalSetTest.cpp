// Polynomial calibration records of a measurement: adding, activating with unit factors, correcting
// every value at the reference measurement's current value, and saving and loading them.
#include "tests/hardware/macros/MacroKindFixtures.h"
#include "tests/hardware/measurements/MeasurementFixtures.h"
#include "tests/support/LogCapture.h"

#include "hardware/macros/OrvikPolynomialCalSet.h"

#include <QDomDocument>

namespace {

// Measurement 10 passes input 2 through, corrected by its polynomial of input 3, in volts.
class CalibratedSensor
{
public:
    CalibratedSensor()
        : mSensor(QStringLiteral("<Measurement ID=\"10\" Type=\"LinearConv\" Inputs=\"2\" Params=\"1,0\" "
                                 "UnitType=\"V\" UserCalType=\"Polynomial:3\"/>"))
    {
    }
    OrvikPolynomialCalSet& Set() { return *mSensor.Macro(10)->GetCalibrationSet(); }
    int32_t Add(const QVector<double>& coefficients, int32_t id = -1, int32_t dependentUnit = Volt)
    {
        OrvikPolynomialCalRecord record;
        record.mName = QStringLiteral("fit");
        record.mIndUnits = 0;
        record.mDepUnits = dependentUnit;
        record.mCoefficients = coefficients;
        return Set().Add(record, id);
    }
    double Value(double value, double reference) { return mSensor.Feed(10, { 0, value, reference }).mValue; }

    static constexpr int32_t Volt = 4 * 256;
    KindSensor mSensor;
};

} // namespace

class OrvikPolynomialCalSetTest : public ::testing::Test
{
protected:
    void SetUp() override { LoadMeasurementTestCatalog(); }
};

TEST_F(OrvikPolynomialCalSetTest, TheActivePolynomialCorrectsEveryValueAtTheReference)
{
    struct Case
    {
        const char* mName;
        QVector<double> mCoefficients;
        int32_t mDependentUnit;
        int32_t mOwnUnit; // 0: as built (volts)
        bool mActivated;
        double mValue;
    };
    const Case cases[] = {
        { "A + B x at 4", { 1, 0.5 }, CalibratedSensor::Volt, 0, true, 10 - (1 + 0.5 * 4) },
        { "records in thousandths", { 1, 0.5 }, 2560, 1280, true, 10 - 0.001 * 3 },
        { "seven coefficients", { 1, 0, 0, 0, 0, 0, 1 }, CalibratedSensor::Volt, 0, true, 10 - (1 + 4096) },
        { "eight coefficients", { 1, 0, 0, 0, 0, 0, 0, 1 }, CalibratedSensor::Volt, 0, false, 10 },
        { "units that do not convert", { 1 }, 5 * 256, 0, false, 10 },
        { "millivolts", { 1000 }, CalibratedSensor::Volt + 1, 0, true, 9 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CalibratedSensor sensor;
        if (c.mOwnUnit != 0)
            sensor.mSensor.mSensor.FindMeasurementById(10)->SetUnit(c.mOwnUnit);
        const int32_t id = sensor.Add(c.mCoefficients, -1, c.mDependentUnit);
        LogCapture log;
        EXPECT_EQ(sensor.Set().Activate(id), c.mActivated);
        EXPECT_NEAR(sensor.Value(10, 4), c.mValue, 1e-9);
        if (c.mCoefficients.size() == 8) {
            EXPECT_TRUE(log.Contains(QStringLiteral("has 8 coefficients; at most 7 are applied")));
            EXPECT_EQ(sensor.Set().GetActiveId(), id) << "the choice is kept, and saved";
        }
    }
    CalibratedSensor raw;
    ASSERT_TRUE(raw.Set().Activate(raw.Add({ 1, 0.5 })));
    raw.Set().SetUseRawValues(true);
    EXPECT_EQ(raw.Value(10, 4), 10.0) << "raw values pass while the record stays active";
    EXPECT_FALSE(raw.Set().Activate(99));
    raw.Set().SetUseRawValues(false);
    EXPECT_EQ(raw.Value(10, 4), 10.0) << "a failed activation leaves nothing active";
}

TEST_F(OrvikPolynomialCalSetTest, RecordsAddedWithoutAnIdCountFromTen)
{
    CalibratedSensor sensor;
    EXPECT_EQ(sensor.Add({ 1 }, 10), 10);
    EXPECT_EQ(sensor.Add({ 1 }, 11), 11);
    EXPECT_EQ(sensor.Add({ 1 }), 12);
    EXPECT_EQ(sensor.Add({ 1 }, 5), 5);
    EXPECT_EQ(sensor.Add({ 1 }, 5), 13) << "an id in use takes the next free one";
    EXPECT_TRUE(sensor.Set().Remove(12));
    EXPECT_FALSE(sensor.Set().Remove(12));
    EXPECT_EQ(sensor.Add({ 1 }), 14) << "the next id only grows";
    EXPECT_EQ(sensor.Set().GetIds(), (QList<int32_t> { 5, 10, 11, 13, 14 }));
    sensor.Set().Clear();
    EXPECT_TRUE(sensor.Set().GetIds().isEmpty());
}

TEST_F(OrvikPolynomialCalSetTest, SavedRecordsLeaveOutTheSensorSlotsAndReadBackLocaleFree)
{
    CalibratedSensor sensor;
    OrvikPolynomialCalRecord record;
    record.mName = QStringLiteral("slot <2> & \"fit\"");
    record.mDateTime = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15), Qt::UTC);
    record.mIndUnits = 0;
    record.mDepUnits = CalibratedSensor::Volt;
    record.mCoefficients = { 1.0 / 3.0, -2.5e-7, 1e21, 4, 5, 6, 7, 8, 9 };
    for (int32_t id : { 0, 2, 4, 5, 11 })
        sensor.Set().Set(id, record);
    sensor.Set().Activate(2);
    sensor.Set().SetUseRawValues(true);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Measurement"));
    sensor.Set().Save(element);
    QStringList ids;
    for (QDomElement child = element.firstChildElement(QStringLiteral("PolynomialCal")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("PolynomialCal")))
        ids.append(child.attribute(QStringLiteral("ID")));
    EXPECT_EQ(ids, (QStringList { "5", "11" }));
    const QDomElement first = element.firstChildElement(QStringLiteral("PolynomialCal"));
    EXPECT_EQ(first.attribute(QStringLiteral("Coefficients")),
        QStringLiteral("0.333333333333,-2.5e-07,1e+21,4,5,6,7,8"))
        << "the first 8, 12 digits";
    EXPECT_EQ(first.attribute(QStringLiteral("DateTime")), QStringLiteral("2024-03-05T14:30:15Z"));
    EXPECT_EQ(element.attribute(QStringLiteral("ActivePolynomialCalID")), QStringLiteral("2"));
    EXPECT_EQ(element.attribute(QStringLiteral("UseRawValues")), QStringLiteral("TRUE"));

    CalibratedSensor loaded;
    loaded.Set().Set(2, record);
    loaded.Set().Load(document.importNode(element, true).toElement());
    EXPECT_EQ(loaded.Set().GetIds(), (QList<int32_t> { 2, 5, 11 })) << "records already there stay";
    EXPECT_EQ(loaded.Set().Find(5)->mName, record.mName);
    EXPECT_EQ(loaded.Set().Find(5)->mDateTime, record.mDateTime);
    EXPECT_EQ(loaded.Set().Find(5)->mCoefficients.size(), 8);
    EXPECT_EQ(loaded.Set().GetActiveId(), 2);
    EXPECT_TRUE(loaded.Set().GetUseRawValues());
}

TEST_F(OrvikPolynomialCalSetTest, MalformedSavedNumbersReadAsZeroAndAnActiveIdAloneActivates)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<Measurement ActivePolynomialCalID=\"12\">"
        "<PolynomialCal Name=\"odd\" DateTime=\"yesterday\" DepUnits=\"x\" Coefficients=\"1,x,,2,\"/>"
        "<PolynomialCal ID=\"12\" DepUnits=\"1024\" Coefficients=\"1,0.5\"/>"
        "</Measurement>")));
    CalibratedSensor sensor;
    sensor.Set().Load(document.documentElement());
    const OrvikPolynomialCalRecord* odd = sensor.Set().Find(0);
    ASSERT_NE(odd, nullptr) << "a missing id reads as 0";
    EXPECT_EQ(odd->mCoefficients, (QVector<double> { 1, 0, 2 }));
    EXPECT_EQ(odd->mDepUnits, 0);
    EXPECT_FALSE(odd->mDateTime.isValid());
    EXPECT_EQ(sensor.Set().GetActiveId(), 12);
    EXPECT_NEAR(sensor.Value(10, 4), 7.0, 1e-12);

    QDomDocument bare;
    ASSERT_TRUE(bare.setContent(QStringLiteral("<Measurement ActivePolynomialCalID=\"12\"/>")));
    CalibratedSensor later;
    later.Set().Set(12, *sensor.Set().Find(12));
    later.Set().Load(bare.documentElement());
    EXPECT_NEAR(later.Value(10, 4), 7.0, 1e-12) << "an existing record of that id is activated";
}
