/*
 * Checks how the data repository answers questions about tokens, names and channel display, by
 * registering fake sources in it and comparing its replies. The tests fill mRepository with
 * measurements, sensors, constants or data sets and then read back tokens, ids and flags. Sensors
 * are built on fake hardware that gets its facts before it is registered. TokenOf makes tokens
 * with chosen fields; other tokens come from the sources themselves. Larger rule sets sit in local
 * Case tables, and each row streams a label into its expectation so that a failure names the row.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/format/ScopedLabelTemplates.h"
#include "tests/support/measurements/FakeSensorHardware.h"
#include "tests/support/measurements/TestIndependentMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <QDataStream>

namespace {
// A token as a file or the clipboard brings it: every field as given.
ZDataToken TokenOf(const QUuid& euid, int32_t type, const QUuid& dataSetId = QUuid(), int32_t unit = -1)
{
    // The order and width of the fields must match what the ZDataToken constructor reads: type,
    // source id, data set id, unit. The qint32 casts fix the integers at four bytes, and a QUuid
    // streams as sixteen, so a token takes 4 + 16 + 16 + 4 = 40 bytes.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(type) << euid << dataSetId << qint32(unit);
    return ZDataToken(bytes);
}

class ZDataRepositoryTokensTest : public SensorRepositoryTest
{
protected:
    // A sensor measurement of a sensor with that catalog id and channel.
    ZSensorMeasurement* RegisterSensor(int32_t catalogId, const QString& channel, int32_t genericType = 5)
    {
        // AddSensor makes a new fake sensor on each call, so two calls with the same catalog id
        // and channel still give two separate pieces of hardware. The channel and type are set
        // before RegisterSensorOf, so that the measurement is made from finished facts.
        FakeSensorHardware::FakeMeasurement& hardware
            = mHardware.AddMeasurement(&mHardware.AddSensor(catalogId));
        hardware.mFacts.mChannelName = channel;
        hardware.mFacts.mGenericType = genericType;
        return RegisterSensorOf(hardware);
    }
};

// Each flag bit switches on one comparison, as the rows show: 0x1 the data group, 0x2 the run
// number, 0x10 the source, 0x20 the data set, 0x40 the unit. Together they make 0x73. With no flag
// set, two tokens that are not empty match whatever they hold.
TEST_F(ZDataRepositoryTokensTest, TokensMatchByTheFlagsGiven)
{
    WatchedMeasurement* first = Register(1007, "first");
    WatchedMeasurement* second = Register(1007, "second");
    const ZDataToken constant = mRepository->CreateConstant("g", ZDataValue::MakeSet(9.81), true);
    // time and followerTime are separate sources with equal constructor arguments, so they count
    // as one kind. dateTime differs in the second argument alone, index in both; under the source
    // flag neither matches time.
    auto* time = new TestIndependentMeasurement(1002, 1);
    auto* followerTime = new TestIndependentMeasurement(1002, 1);
    auto* dateTime = new TestIndependentMeasurement(1002, 2);
    auto* index = new TestIndependentMeasurement(1006, 3);
    for (TestIndependentMeasurement* independent : { time, followerTime, dateTime, index })
        mRepository->AddDataSource(independent);
    const QUuid runOne = QUuid::createUuid();
    const QUuid runTwo = QUuid::createUuid();
    // The run number test needs a parameter row for the data set id. These calls give runOne
    // number 1 and runTwo number 2, while noRun below never gets a row.
    mRepository->WriteRunParameters(runOne, {}, 1, "Run 1", 1);
    mRepository->WriteRunParameters(runTwo, {}, 2, "Run 2", 1);

    const ZDataToken none;
    const ZDataToken any = mRepository->GetAnySourceToken();
    // The tokens differ in chosen fields so that a row can test one rule. a and b differ in the
    // source alone; a and aTwo share the source but differ in run and unit. That is why a and b
    // match under 0x1, 0x2, 0x20 and 0x40 but fail under 0x10, and so under 0x73 too.
    const ZDataToken a = TokenOf(first->GetEUID(), 1007, runOne, 0x0200);
    const ZDataToken aTwo = TokenOf(first->GetEUID(), 1007, runTwo, 0x0201);
    const ZDataToken b = TokenOf(second->GetEUID(), 1007, runOne, 0x0200);
    const QUuid noRun = QUuid::createUuid();
    const ZDataToken aNoRun = TokenOf(first->GetEUID(), 1007, noRun, 0x0200);
    const ZDataToken bNoRun = TokenOf(second->GetEUID(), 1007, noRun, 0x0200);
    // This source id is new and never registered, so the repository has no source from which to
    // find a data group.
    const ZDataToken unknown = TokenOf(QUuid::createUuid(), 1007, runOne);
    const ZDataToken t = time->GetDataToken();
    const ZDataToken tFollower = followerTime->GetDataToken();
    const ZDataToken d = dateTime->GetDataToken();
    const ZDataToken i = index->GetDataToken();

    struct Case
    {
        const char* name;
        ZDataToken first;
        ZDataToken second;
        int32_t flags;
        bool match;
    };
    // Emptiness is decided before the flags: one empty token fails even with flags 0, and two
    // empty ones match even with 0x73. A stronger flag also settles a weaker one. aNoRun and
    // bNoRun hold the same data set id but no run number, so 0x2 alone fails, while 0x22 matches
    // because the equal data set already answers the run question. In the same way 0x11 with the
    // any-source token skips the group test.
    for (const Case& c : {
             Case { "two empty tokens, every flag", none, none, 0x73, true },
             Case { "one empty token", a, none, 0, false },
             Case { "one empty token the other way", none, a, 0, false },
             Case { "no flag", a, b, 0, true },
             Case { "same source", a, aTwo, 0x10, true },
             Case { "other source", a, b, 0x10, false },
             Case { "any source first", any, b, 0x10, true },
             Case { "any source second", a, any, 0x10, true },
             Case { "independent sources of one kind", t, tFollower, 0x10, true },
             Case { "independent sources of two kinds", t, d, 0x10, false },
             Case { "time and index", t, i, 0x10, false },
             Case { "independent and not", t, a, 0x10, false },
             Case { "same data group", a, b, 0x1, true },
             Case { "other data group", a, constant, 0x1, false },
             Case { "data group of an unknown source", a, unknown, 0x1, false },
             Case { "the source flag spares the group test", a, any, 0x11, true },
             Case { "same data set", a, b, 0x20, true },
             Case { "other data set", a, aTwo, 0x20, false },
             Case { "same run number", a, b, 0x2, true },
             Case { "other run number", a, aTwo, 0x2, false },
             Case { "a data set of no run", a, bNoRun, 0x2, false },
             Case { "two data sets of no run", aNoRun, bNoRun, 0x2, false },
             Case { "the data-set flag spares the run test", aNoRun, bNoRun, 0x22, true },
             Case { "same unit", a, b, 0x40, true },
             Case { "other unit", a, aTwo, 0x40, false },
             Case { "all at once", a, b, 0x73, false },
             Case { "all at once of one source", a, a, 0x73, true },
         }) {
        EXPECT_EQ(mRepository->TokensMatch(c.first, c.second, c.flags), c.match) << c.name;
        // The data model asks the repository through its services.
        EXPECT_EQ(IDataSourceServices::Current()->TokensMatch(c.first, c.second, c.flags), c.match) << c.name;
    }
}

// Follows a data set from its source to its token and back, and pins down what each lookup answers
// when the source, the data set or the run row is not there.
TEST_F(ZDataRepositoryTokensTest, TokensAndDataGroupsOfSourcesAndTheirDataSets)
{
    WatchedMeasurement* measurement = Register(1007, "calc");
    ZDataSet* run = measurement->Add(1);
    // Add takes the number first and the group second: this data set has number 3 in group 2.
    // GetDataSetId further down takes them the other way round, as (2, 3).
    ZDataSet* other = measurement->Add(3, 2);
    WatchedMeasurement* userData = Register(1001, "table");
    const ZDataToken constant = mRepository->CreateConstant("g", ZDataValue::MakeSet(9.81), true);
    const QUuid runRow = QUuid::createUuid();
    mRepository->WriteRunParameters(runRow, {}, 1, "Run 1", 1);
    const QUuid stranger = QUuid::createUuid();

    EXPECT_EQ(mRepository->GetDataSetToken(measurement->GetEUID(), run->GetID()), run->GetToken());
    // An id that the measurement does not hold falls back to the measurement's own token, without
    // a data set, and not to an empty token. The empty token is kept for a source that is unknown.
    EXPECT_EQ(mRepository->GetDataSetToken(measurement->GetEUID(), stranger), measurement->GetDataToken());
    // A source of type 1001 keeps the data set id it is asked for even though it has no such data
    // set, so the expected token is its own with that id written in. A constant ignores the id and
    // answers its plain token.
    ZDataToken userToken = userData->GetDataToken();
    userToken.SetDataSetID(stranger);
    EXPECT_EQ(mRepository->GetDataSetToken(userData->GetEUID(), stranger), userToken);
    EXPECT_EQ(mRepository->GetDataSetToken(constant.GetEUID(), stranger), constant);
    EXPECT_EQ(mRepository->GetDataSetToken(stranger, run->GetID()), ZDataToken());
    // ParameterTokenSourceId is accepted without a registered source. Its data set ids are run
    // rows: runRow was written above and comes back, while the stranger has no row and leaves the
    // id null.
    const ZDataToken parameterRun = mRepository->GetDataSetToken(ParameterTokenSourceId, runRow);
    EXPECT_EQ(parameterRun.GetEUID(), ParameterTokenSourceId);
    EXPECT_EQ(parameterRun.GetDataSetID(), runRow);
    EXPECT_TRUE(mRepository->GetDataSetToken(ParameterTokenSourceId, stranger).GetDataSetID().isNull());

    // The lookup by name is stricter than the one by id: a name that is not found gives an empty
    // token, with no fallback to the measurement. The name of a run is not found through the
    // parameter source either.
    const ZDataToken named = mRepository->GetDataSetTokenByName(measurement->GetEUID(), other->GetName(), -1);
    EXPECT_EQ(named.GetDataSetID(), other->GetID());
    EXPECT_EQ(mRepository->GetDataSetTokenByName(measurement->GetEUID(), "nothing", -1), ZDataToken());
    EXPECT_EQ(mRepository->GetDataSetTokenByName(ParameterTokenSourceId, "Run 1", -1), ZDataToken());

    struct Case
    {
        const char* name;
        ZDataToken token;
        int32_t group;
        int32_t number;
    };
    ZDataToken otherToken = other->GetToken();
    // A token without a data set, or with an unknown source, answers group 4095 and number -1. A
    // constant has group 5 but still no number.
    for (const Case& c : { Case { "a data set", otherToken, 2, 3 },
             Case { "a measurement without a data set", measurement->GetDataToken(), 4095, -1 },
             Case { "a constant", constant, 5, -1 },
             Case { "an unknown source", TokenOf(stranger, 1007), 4095, -1 } }) {
        // No row expects 0, so a result that the call left unwritten would fail the comparison.
        int32_t group = 0;
        int32_t number = 0;
        mRepository->GetDataGroupOfToken(c.token, group, number);
        EXPECT_EQ(group, c.group) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
    }

    // The 99 shows that the list is replaced and not appended to: it is gone after the first call,
    // the 1 gives way to the constant's 5, and the last call leaves the list empty.
    QList<int32_t> numbers { 99 };
    mRepository->GetDataGroupNumbers(measurement->GetEUID(), numbers);
    EXPECT_EQ(numbers, QList<int32_t> { 1 });
    mRepository->GetDataGroupNumbers(constant.GetEUID(), numbers);
    EXPECT_EQ(numbers, QList<int32_t> { 5 });
    mRepository->GetDataGroupNumbers(userData->GetEUID(), numbers);
    EXPECT_TRUE(numbers.isEmpty());

    EXPECT_EQ(mRepository->GetDataSetId(measurement->GetEUID(), 2, 3), other->GetID());
    EXPECT_TRUE(mRepository->GetDataSetId(measurement->GetEUID(), 9, 9).isNull());
    // A video source is registered but gives a null id when asked for a data set.
    ZData::IDataSource* video = mRepository->NewVideoDataSource("movie");
    mRepository->AddDataSource(video);
    EXPECT_TRUE(mRepository->GetDataSetId(video->GetEUID(), 1, 1).isNull());
    EXPECT_EQ(mRepository->GetDataSetOfToken(otherToken), other);
    EXPECT_EQ(mRepository->GetDataSetOfToken(measurement->GetDataToken()), nullptr);
    EXPECT_EQ(mRepository->GetSourceDataSet(measurement->GetEUID(), run->GetID()), run);

    // Run data sets of sensor measurements only.
    EXPECT_FALSE(mRepository->IsRunDataSetId(run->GetID()));
    // The data set of the calculation above is no run data set, so a real sensor measurement is
    // needed for the positive case.
    ZSensorMeasurement* sensor = RegisterSensor(1001, "CH1");
    ZDataSet* sensorRun = AddRunDataSet(*sensor, 1);
    ASSERT_NE(sensorRun, nullptr);
    EXPECT_TRUE(mRepository->IsRunDataSetId(sensorRun->GetID()));
}

// The kind argument picks which name is compared: 0 the generic type name, 1 the short name, 2 the
// long name, 3 the symbol. The searches for speed show each of them, and "v" is not found as a
// long name.
TEST_F(ZDataRepositoryTokensTest, NameQueriesByKind)
{
    ScopedLabelTemplates templates;
    WatchedMeasurement* speed = Register(1007, "Speed");
    speed->SetShortName("v");
    speed->SetSymbolName("s");
    mRepository->CreateConstant("g", ZDataValue::MakeSet(9.81), true);
    ZSensorMeasurement* sensor = RegisterSensor(1001, "CH1");
    // With the channel shown, a new name for this sensor is also compared in its joined form. The
    // calculation below is called "Water (CH1)" so that "Water" collides when the sensor asks for
    // it, while "Steam" would become "Steam (CH1)" and stays free.
    sensor->SetShowChannelIDName(true);
    WatchedMeasurement* calculation = Register(1007, "Water (CH1)");

    EXPECT_EQ(mRepository->FindSourceByName("Speed", 2), speed);
    EXPECT_EQ(mRepository->FindSourceByName("v", 1), speed);
    EXPECT_EQ(mRepository->FindSourceByName("s", 3), speed);
    EXPECT_EQ(mRepository->FindSourceByName("v", 2), nullptr);
    EXPECT_EQ(mRepository->FindSourceByName(speed->GetGenericTypeName(), 0), speed);

    // IsNameInUse does not compare the way FindSourceByName does. "Speed" counts as taken under
    // kind 3 though the symbol of speed is "s", and "v" counts as free under kind 1 though the
    // search above finds it.
    EXPECT_FALSE(mRepository->IsNameInUse("", 2));
    EXPECT_TRUE(mRepository->IsNameInUse("g", 2));
    EXPECT_FALSE(mRepository->IsNameInUse("g", 3));
    EXPECT_TRUE(mRepository->IsNameInUse("Speed", 3));
    EXPECT_FALSE(mRepository->IsNameInUse("v", 1));

    struct Case
    {
        const char* name;
        QString text;
        int32_t kind;
        QUuid asking;
        bool inUse;
    };
    // The answer depends on who asks. "Temperature" is taken when the sensor itself asks but free
    // when the calculation does, whereas the constant's "g" is taken for the calculation. An empty
    // text is free, and a null asking id still finds "Speed".
    for (const Case& c : {
             Case { "its own name", "Temperature", 2, sensor->GetEUID(), true },
             Case { "joined with its channel", "Water", 2, sensor->GetEUID(), true },
             Case { "joined, another kind", "Water", 1, sensor->GetEUID(), true },
             Case { "free even joined", "Steam", 2, sensor->GetEUID(), false },
             Case { "a sensor's name, asked by another kind of source", "Temperature", 2, speed->GetEUID(),
                 false },
             Case { "a constant's name", "g", 2, speed->GetEUID(), true },
             Case { "an empty text", "", 2, speed->GetEUID(), false },
             Case { "no asking source", "Speed", 2, QUuid(), true },
         }) {
        EXPECT_EQ(mRepository->IsNameInUseByOther(c.text, c.kind, c.asking), c.inUse) << c.name;
    }

    // 0 and 9 lie outside the conventions 1 to 4, and both fall back to the generic type name.
    for (int32_t convention : { 0, 1, 2, 3, 4, 9 }) {
        speed->SetNamingConvention(convention);
        const QString expected = convention == 1 ? "v"
            : convention == 2                    ? "Speed"
            : convention == 3                    ? "s"
            : convention == 4                    ? speed->GetMeasurementName()
                                                 : speed->GetGenericTypeName();
        EXPECT_EQ(mRepository->GetSourceNameByConvention(speed), expected) << convention;
    }
    EXPECT_EQ(mRepository->GetSourceNameByConvention(nullptr), "");
    EXPECT_NE(calculation, nullptr);
}

// The channel is shown where names clash, and the display has to follow later changes: a renamed
// symbol, a constant deleted or brought back.
TEST_F(ZDataRepositoryTokensTest, SensorMeasurementsShowTheirChannelWhereANameAloneWouldNotTellThemApart)
{
    ZSensorMeasurement* first = RegisterSensor(1001, "CH1");
    ZSensorMeasurement* second = RegisterSensor(1001, "CH2");
    ZSensorMeasurement* force = RegisterSensor(130, "CH3", 7);
    // first and second share a catalog id and so a name, and both get their channel. force has a
    // name of its own and stays without.
    mRepository->UpdateChannelNameDisplay();
    EXPECT_TRUE(first->GetShowChannelIDName());
    EXPECT_TRUE(second->GetShowChannelIDName());
    EXPECT_FALSE(force->GetShowChannelIDName());

    // The channel goes into the symbol where two symbols are equal.
    force->SetSymbolName("F");
    mRepository->UpdateChannelSymbolDisplay();
    EXPECT_TRUE(first->GetShowChannelIDNameInSymbol());
    EXPECT_TRUE(second->GetShowChannelIDNameInSymbol());
    EXPECT_FALSE(force->GetShowChannelIDNameInSymbol());
    // This ends the clash of symbols. first loses its channel without another call to
    // UpdateChannelSymbolDisplay, so the change of symbol itself brings the display up to date.
    second->SetSymbolName("T2");
    EXPECT_FALSE(first->GetShowChannelIDNameInSymbol());

    // One sensor whose name a user constant shares: shown until the constant is deleted, and again
    // when it comes back.
    mRepository->Reset();
    ZSensorMeasurement* alone = RegisterSensor(1001, "CH1");
    const ZDataToken constant = mRepository->CreateConstant("Temperature", ZDataValue::MakeSet(20.0), true);
    mRepository->UpdateChannelNameDisplay();
    EXPECT_TRUE(alone->GetShowChannelIDName());
    // The flag is read straight after the delete and again after the undelete, with no call to
    // UpdateChannelNameDisplay between. The constant's id stays usable while it is deleted, which
    // the undelete relies on.
    ASSERT_TRUE(mRepository->DeleteDataSource(constant.GetEUID(), true));
    EXPECT_FALSE(alone->GetShowChannelIDName());
    ASSERT_TRUE(mRepository->UndeleteDataSource(constant.GetEUID()));
    EXPECT_TRUE(alone->GetShowChannelIDName());

    // Equal channel names: only the motor ports of two boards tell the sensors apart.
    struct Case
    {
        int32_t measurementId;
        bool shown;
    };
    // Both rounds build two sensors with catalog id 2501 and channel "M"; the measurement id alone
    // differs. With 2501 the channel is shown, with 1 it is not.
    for (const Case& c : { Case { 2501, true }, Case { 1, false } }) {
        mRepository->Reset();
        QList<ZSensorMeasurement*> motors;
        for (int board = 0; board < 2; ++board) {
            // RegisterSensor cannot be used here because it has no parameter for the measurement
            // id.
            FakeSensorHardware::FakeMeasurement& hardware
                = mHardware.AddMeasurement(&mHardware.AddSensor(2501), c.measurementId);
            hardware.mFacts.mChannelName = QStringLiteral("M");
            motors << RegisterSensorOf(hardware);
        }
        mRepository->UpdateChannelNameDisplay();
        for (ZSensorMeasurement* motor : motors)
            EXPECT_EQ(motor->GetShowChannelIDName(), c.shown) << c.measurementId;
    }
}

TEST_F(ZDataRepositoryTokensTest, AVirtualCopyIsBoundToTheSameHardwareAndRecordedByTheRealOne)
{
    ZSensorMeasurement* real = RegisterSensor(1001, "CH1");
    const ZDataToken token = mRepository->CreateSensorMeasurement(real, "Copy");
    // The creation answers a token, so the copy is fetched by its id. The cast gives null for a
    // missing or different source, and the assertion stops the test before the pointer is used.
    auto* copy = dynamic_cast<ZSensorMeasurement*>(mRepository->GetSensorMeasurement(token.GetEUID()));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, real);
    EXPECT_EQ(copy->GetLongName(), "Copy");
    // The link runs both ways: the copy names the real measurement, and the real one lists the
    // copy among its related sources. Both point to the same hardware object.
    EXPECT_EQ(copy->GetRealSensorMeasurementId(), real->GetEUID());
    EXPECT_EQ(copy->GetHardwareMeasurement(), real->GetHardwareMeasurement());
    EXPECT_EQ(copy->GetDefaultUnit(), real->GetDefaultUnit());
    EXPECT_EQ(real->GetRelatedSourceIds(0, 2), QList<QUuid> { copy->GetEUID() });

    WatchedMeasurement* calculation = Register(1007, "calc");
    // A source that is not a sensor measurement, or none at all, gives an empty token.
    EXPECT_EQ(mRepository->CreateSensorMeasurement(calculation, "Copy"), ZDataToken());
    EXPECT_EQ(mRepository->CreateSensorMeasurement(nullptr, "Copy"), ZDataToken());
}

// The answer changes in steps: registering both sensors is not enough, nor is a value for the
// temperature. It turns true with the first value for the force sensor, so both the kind of sensor
// and its data count.
TEST_F(ZDataRepositoryTokensTest, AnAlternativeUnitSensorCountsOnceItHasData)
{
    EXPECT_FALSE(mRepository->HasAlternativeUnitSensor());
    ZSensorMeasurement* temperature = RegisterSensor(1001, "CH1");
    ZSensorMeasurement* force = RegisterSensor(130, "CH2", 7);
    EXPECT_FALSE(mRepository->HasAlternativeUnitSensor());
    ZDataSet* temperatureRun = AddRunDataSet(*temperature, 1);
    ASSERT_EQ(
        temperatureRun->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(21.0)), ZData::NoError);
    EXPECT_FALSE(mRepository->HasAlternativeUnitSensor());
    ZDataSet* forceRun = AddRunDataSet(*force, 1);
    ASSERT_EQ(forceRun->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(2.5)), ZData::NoError);
    EXPECT_TRUE(mRepository->HasAlternativeUnitSensor());
}

TEST_F(ZDataRepositoryTokensTest, KindsThatCannotBeMadeAnswerNoneAndRegisterNothing)
{
    // Listening starts before the setup, so the lines written by Register are cleared below. What
    // the listener holds at the end then comes from the creation calls alone.
    mListener.Listen(*mRepository);
    Register(1007, "calc");
    const int sourcesBefore = mRepository->GetSources().size();
    mListener.mLines.clear();
    EXPECT_EQ(mRepository->CreateDataParameterMeasurement(QUuid()), ZDataToken());
    // The calculated sources are made but register nothing until they are added.
    std::unique_ptr<ZData::IDataMeasurement> calculation(mRepository->NewCalculation("calc"));
    EXPECT_NE(calculation, nullptr);
    // The test owns this source and the calculation above through unique_ptr, because neither is
    // handed to AddDataSource.
    std::unique_ptr<ZData::ISingleValueDataSource> immediate(mRepository->NewImmediateCalculation("now"));
    ASSERT_NE(immediate, nullptr);
    EXPECT_EQ(immediate->GetSourceType(), 101);
    EXPECT_EQ(mRepository->CreateBundleIndependentSource(5, nullptr), nullptr);
    EXPECT_TRUE(mListener.mLines.isEmpty());
    EXPECT_EQ(mRepository->GetSources().size(), sourcesBefore);
}
} // namespace
