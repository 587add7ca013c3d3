/*
 * Sends numbered page commands to the tool and compares the replies with what happened in the data
 * repository and on recording boards. Send turns a request into JSON text, passes it through the
 * tool's message handling and returns the result of the one reply. The boards write the calls they
 * receive into a shared journal, so a test empties the journal, sends a command and then reads
 * exactly what that command caused. Use counts are read from the sensors, outputs and accessories
 * themselves. Two tests call a handler directly, because JSON text cannot carry NaN or infinity.
 */
#include "tests/CrossPlatform/codetool/CodeToolHardwareFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/datapanel/ExperimentDataSenseAndControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "hardware/manager/IHardwareAsset.h"
#include "hardware/measurements/IHardwareAccessory.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// An accessory that only counts its uses.
class CountedAccessory : public Korvel::IHardwareAccessory, public Korvel::IHardwareAsset
{
public:
    explicit CountedAccessory(int id)
        : mId(id)
    {
    }
    int GetAccessoryId() override { return mId; }
    // The accessory is its own asset, so a use added through the asset and one added directly
    // reach the same counter.
    Korvel::IHardwareAsset* GetAsset() override { return this; }
    Korvel::IOutput* GetOutput() override { return nullptr; }
    Korvel::IInterface* GetInterface() override { return nullptr; }
    bool IsAttached() override { return true; }
    int AddUse() override { return ++mUses; }
    // Releasing at zero returns 0 and changes nothing, so the count cannot go negative.
    int ReleaseUse() override { return mUses > 0 ? --mUses : 0; }
    int GetUseCount() override { return mUses; }

private:
    int mId;
    int mUses = 0;
};

// A board that also journals its device-code uploads and carries accessories by kind.
class CodeBoard : public StatusBoard
{
public:
    // The base gets the same journal, so uploads and the calls recorded by the base appear in one
    // list in the order they happened.
    CodeBoard(CallJournal& journal, const QString& name, int type)
        : StatusBoard(journal, name, type)
        , mCodeJournal(journal)
        , mName(name)
    {
    }
    // Records the bytes as upper-case hex with spaces, followed by the given size: one zero byte
    // on board A becomes "A:UploadActuvoCode(00,1)". It always reports success, so a refused
    // upload in these tests was refused before it reached the board.
    bool UploadActuvoCode(const QByteArray& code, int size) override
    {
        mCodeJournal.Add(mName
            + QStringLiteral(":UploadActuvoCode(%1,%2)")
                  .arg(QString::fromLatin1(code.toHex(' ')).toUpper())
                  .arg(size));
        return true;
    }
    // Returns the accessories of one kind in the order they were added, or an empty list if there
    // are none. The board keeps ownership of them.
    QVector<Korvel::IHardwareAccessory*> GetAccessories(int kind) override
    {
        QVector<Korvel::IHardwareAccessory*> list;
        for (const auto& entry : mAccessories) {
            if (entry.first == kind)
                list << entry.second.get();
        }
        return list;
    }
    // The kind also serves as the accessory's id. The returned pointer stays valid when more
    // accessories are added, because the vector moves the unique_ptrs and not the objects they
    // own.
    CountedAccessory* AddCountedAccessory(int kind)
    {
        mAccessories.emplace_back(kind, std::make_unique<CountedAccessory>(kind));
        return mAccessories.back().second.get();
    }

private:
    // Held by reference, so the journal has to outlive the board.
    CallJournal& mCodeJournal;
    QString mName;
    std::vector<std::pair<int, std::unique_ptr<CountedAccessory>>> mAccessories;
};

// Adds the page's message path, recording boards and data set helpers to the hardware fixture. The
// lookup helpers return null when a step finds nothing, so a test must check the pointer before it
// goes on.
class SenseAndControlToolCommandsTest : public CodeToolHardwareFixture
{
protected:
    // One page request through the tool's message handling; the reply's result.
    QJsonObject Send(int key, const QJsonObject& params = QJsonObject())
    {
        // The id can be the same for every request, because the reply is found by its position at
        // the end of the list and not by its id.
        const QJsonObject request { { "method", key }, { "id", "r" }, { "params", params } };
        const int before = mHost->Replies().size();
        mTool->sendMessage(QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)));
        const QList<QJsonObject> replies = mHost->Replies();
        // Each request must bring exactly one reply, even when its result is empty. Without this
        // check, a silent command would make the line below return the reply of an earlier
        // request.
        EXPECT_EQ(replies.size(), before + 1) << "key " << key;
        return replies.isEmpty() ? QJsonObject() : replies.last().value("result").toObject();
    }
    // The channels are built before the hub gets the board, so it joins complete. The pointer is
    // returned so that a test can set the board's state and read its counts.
    CodeBoard* AddCodeBoard(const QString& name, int type)
    {
        auto* board = new CodeBoard(mJournal, name, type);
        board->BuildChannels(type);
        mHub->AppendInterface(board);
        return board;
    }
    // The text has braces, as QUuid writes it by default; the renaming test covers the form
    // without them.
    static QString Id(const QUuid& id) { return id.toString(); }
    static QString Id(Korvel::IInterface* iface) { return iface->GetEUID().toString(); }
    // Taking the entries also empties the journal. A call that ignores the result therefore drops
    // what the setup recorded, and the next call shows only what came after.
    QStringList Journal() { return mJournal.Take(); }

    // A code data set through the page, with a data set to write into.
    ZData::IDataMeasurement* CodeData(const QString& name, bool numeric)
    {
        // Command 3 makes numeric data and command 1 makes text data. If the name is refused, the
        // reply has no EUID, the lookup finds nothing and the function returns null.
        const QJsonObject created = Send(numeric ? 3 : 1, { { "name", name } });
        const QUuid id(created.value("MeasurementEUID").toString());
        auto* data = dynamic_cast<ZData::IUserEnteredDataMeasurement*>(
            ZDataRepository::Instance()->GetMeasurement(id));
        if (data == nullptr)
            return nullptr;
        QUuid dataSet;
        data->CreateDataSetForRun(dataSet, QStringLiteral("Run 1"), 1);
        // If no data set was made for the run, a plain one is created, so that the writes that
        // follow have somewhere to go.
        if (dataSet.isNull())
            data->CreateDataSet(dataSet, QStringLiteral("Run 1"));
        return dynamic_cast<ZData::IDataMeasurement*>(data);
    }
    // Accepts null, so that the result of CodeData can be passed in directly and checked once.
    static ZData::IDataRead* LastRead(ZData::IDataMeasurement* measurement)
    {
        return measurement ? measurement->GetLastDataRead(measurement->GetDataGroup()) : nullptr;
    }
    // Looks up the data source of the sensor's measurement with id 1. A null sensor or a sensor
    // without that measurement gives null.
    ZData::IDataSource* SourceOf(OrvikSensor* sensor) const
    {
        OrvikMeasurement* measurement = sensor ? sensor->FindMeasurementById(1) : nullptr;
        return measurement ? ZDataRepository::Instance()->GetDataSource(measurement->GetEUID()) : nullptr;
    }
    int SourceCount() const
    {
        QList<ZData::IDataSource*> sources;
        ZDataRepository::Instance()->ListDataSources(sources);
        return sources.size();
    }
};

// ---- Code data sets ----

TEST_F(SenseAndControlToolCommandsTest, CreatingDataRefusesNamesInUseAndMakesCodeMeasurementsOtherwise)
{
    // The plugged sensor brings a data source that the page did not make, which shows that names
    // are compared with the whole repository and not just with the page's own data.
    RecordingInterface* bench = AddBench(QStringLiteral("B"));
    ZData::IDataSource* sensorData = SourceOf(Plug(bench, TemperatureSensor, 0));
    ASSERT_NE(sensorData, nullptr);
    const QString taken = sensorData->GetLongName();
    const int sources = SourceCount();

    // Both commands refuse the name and send it back. The numeric flag tells the page which kind
    // it had asked for, true for key 3 and false for key 1, and the EUID is left out because
    // nothing was made.
    for (const int key : { 3, 1 }) {
        const QJsonObject refused = Send(key, { { "name", taken } });
        EXPECT_EQ(refused.value("result"), QJsonValue(false)) << key;
        EXPECT_EQ(refused.value("numeric"), QJsonValue(key == 3)) << key;
        EXPECT_EQ(refused.value("Name").toString(), taken);
        EXPECT_FALSE(refused.contains("MeasurementEUID"));
    }
    // An empty name and a name that is not a string are refused too. The source count taken
    // earlier proves that no refusal left a data source behind.
    EXPECT_EQ(Send(3, { { "name", "" } }).value("result"), QJsonValue(false));
    EXPECT_EQ(Send(3, { { "name", 12 } }).value("result"), QJsonValue(false));
    EXPECT_EQ(SourceCount(), sources);

    const QJsonObject numeric = Send(3, { { "name", "Counter" } });
    const QJsonObject text = Send(1, { { "name", "Words" } });
    for (const QJsonObject& created : { numeric, text }) {
        EXPECT_EQ(created.value("result"), QJsonValue(true));
        const QString id = created.value("MeasurementEUID").toString();
        EXPECT_TRUE(id.startsWith('{') && id.endsWith('}')) << id.toStdString();
        ZData::IDataMeasurement* made = ZDataRepository::Instance()->GetMeasurement(QUuid(id));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetSourceType(), SenseAndControlTool::CodeMeasurementType);
        EXPECT_EQ(made->GetLongName(), created.value("Name").toString());
        // The value type is 1 for numeric data and 2 for text.
        EXPECT_EQ(made->GetDataValueType(), created.value("numeric").toBool() ? 1 : 2);
    }
    // Names are shared by both kinds: Counter is numeric, yet the text command may not use it
    // either.
    EXPECT_EQ(Send(1, { { "name", "Counter" } }).value("result"), QJsonValue(false));
}

// Follows a write into the stored rows and then checks that a write without a usable target
// answers false and stores nothing.
TEST_F(SenseAndControlToolCommandsTest, WritesAnswerTrueOnlyWhenTheValueWasStored)
{
    ZData::IDataMeasurement* counter = CodeData(QStringLiteral("Counter"), true);
    ZData::IDataMeasurement* words = CodeData(QStringLiteral("Words"), false);
    ZData::IDataRead* numbers = LastRead(counter);
    ZData::IDataRead* texts = LastRead(words);
    ASSERT_TRUE(numbers && texts);
    const QString counterId = Id(counter->GetEUID());

    // The page gives the time in thousandths of the stored unit, so 1500 becomes the independent
    // value 1.5, while the value 7.25 is stored as it is.
    const QJsonObject stored
        = Send(4, { { "measurementEUID", counterId }, { "value", 7.25 }, { "time", 1500 } });
    EXPECT_EQ(stored, QJsonObject({ { "cmdResult", true }, { "ReturnValue", true } }));
    ASSERT_EQ(numbers->GetCount(), 1u);
    ZDataValue time;
    ZDataValue value;
    numbers->GetIndependentValue(0, time);
    numbers->GetValue(0, value);
    EXPECT_DOUBLE_EQ(time.GetValue(), 1.5);
    EXPECT_DOUBLE_EQ(value.GetValue(), 7.25);

    // A text write carries no time. The rows are numbered from zero instead, so the second text
    // has the independent value 1.
    Send(2, { { "measurementEUID", Id(words->GetEUID()) }, { "value", "one" } });
    EXPECT_EQ(Send(2, { { "measurementEUID", Id(words->GetEUID()) }, { "value", "two" } }).value("cmdResult"),
        QJsonValue(true));
    ASSERT_EQ(texts->GetCount(), 2u);
    ZDataValue row;
    texts->GetIndependentValue(1, row);
    EXPECT_DOUBLE_EQ(row.GetValue(), 1.0);

    // The page keeps its variable when a write is refused.
    const QJsonObject lost { { "cmdResult", false }, { "ReturnValue", false } };
    // The targets are an id that nothing has, a text that is no id, a null and a number. They all
    // get the same reply.
    for (const QJsonValue& target :
        { QJsonValue(Id(QUuid::createUuid())), QJsonValue("x"), QJsonValue(), QJsonValue(42) }) {
        // The streamed part sends the request again, but only when the comparison has failed, so
        // it does not disturb a passing run.
        EXPECT_EQ(Send(4, { { "measurementEUID", target }, { "value", 1 }, { "time", 0 } }), lost)
            << QJsonDocument(Send(4, { { "measurementEUID", target }, { "value", 1 }, { "time", 0 } }))
                   .toJson()
                   .toStdString()
            << target.toVariant().toString().toStdString();
        EXPECT_EQ(Send(2, { { "measurementEUID", target }, { "value", "t" } }), lost);
    }
    // The one row from the start is still the only one, so none of the refused writes landed in
    // the wrong data set.
    EXPECT_EQ(numbers->GetCount(), 1u);
}

TEST_F(SenseAndControlToolCommandsTest, ThePagesDataShowsInTheDataPanelWithItsValues)
{
    ZData::IDataMeasurement* counter = CodeData(QStringLiteral("Counter"), true);
    ASSERT_NE(counter, nullptr);
    // Stores the values 0, 2 and 4 at the times 0, 0.5 and 1, which makes the three rows counted
    // at the end.
    for (int i = 0; i < 3; ++i)
        Send(4, { { "measurementEUID", Id(counter->GetEUID()) }, { "value", i * 2 }, { "time", i * 500 } });

    ExperimentDataSenseAndControl page(nullptr);
    page.resize(320, 200);
    QTreeWidgetItem* row = page.GetMeasurementItem(counter);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->text(0).startsWith(QStringLiteral("Counter"))) << row->text(0).toStdString();
    // The single child is the run that CodeData created; the three writes added rows to it and did
    // not open new runs.
    ASSERT_EQ(row->childCount(), 1);
    ZData::IDataInfo* run = page.GetItemDataInfo(row->child(0));
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->GetDataRead(), nullptr);
    EXPECT_EQ(run->GetDataRead()->GetCount(), 3u);
}

// A refused renaming returns what the page needs to undo its own change, while a successful one
// returns nothing but the result.
TEST_F(SenseAndControlToolCommandsTest, RenamingToANameInUseEchoesTheEuidUnchanged)
{
    ZData::IDataMeasurement* counter = CodeData(QStringLiteral("Counter"), true);
    ASSERT_NE(counter, nullptr);
    Send(1, { { "name", "Words" } });
    // The form without braces shows that the reply repeats the text as the page sent it. An id
    // rewritten from the parsed UUID would have gained braces.
    const QString braceless = counter->GetEUID().toString(QUuid::WithoutBraces);

    const QJsonObject refused = Send(5, { { "euid", braceless }, { "name", "Words" } });
    EXPECT_EQ(refused,
        QJsonObject({ { "result", false }, { "numeric", true }, { "MeasurementEUID", braceless },
            { "Name", "Words" } }));
    // No measurement belongs to this text, so numeric falls back to false, and the text still
    // comes back unchanged.
    EXPECT_EQ(Send(5, { { "euid", "not an id" }, { "name", "Words" } }),
        QJsonObject({ { "result", false }, { "numeric", false }, { "MeasurementEUID", "not an id" },
            { "Name", "Words" } }));
    EXPECT_EQ(counter->GetLongName(), QStringLiteral("Counter"));

    EXPECT_EQ(Send(5, { { "euid", braceless }, { "name", "Tally" } }), QJsonObject({ { "result", true } }));
    EXPECT_EQ(counter->GetLongName(), QStringLiteral("Tally"));
    // The name is free here, so the refusal comes from the unknown id alone.
    EXPECT_EQ(Send(5, { { "euid", Id(QUuid::createUuid()) }, { "name", "Free" } }).value("result"),
        QJsonValue(false));
}

TEST_F(SenseAndControlToolCommandsTest, DeletingAsksAndAnswersWhetherTheDataSourceWent)
{
    ScriptedAsker asker;
    const QString id = Send(3, { { "name", "Counter" } }).value("MeasurementEUID").toString();
    // The answer must be waiting before the command is sent, because the box is opened while the
    // command runs.
    asker.Answer(QStringLiteral("CodeDeleteData"), ZAskButton::No);
    EXPECT_EQ(Send(6, { { "euid", id } }), QJsonObject({ { "result", false } }));
    // After No the source has to remain, and the box must have named the data it was about to
    // delete.
    EXPECT_NE(ZDataRepository::Instance()->GetDataSource(QUuid(id)), nullptr);
    ASSERT_EQ(asker.Requests().size(), 1);
    EXPECT_EQ(asker.Requests().first().mTitle, ZResourceManager::GetString(5034));
    EXPECT_TRUE(asker.Requests().first().mText.contains(QStringLiteral("Counter")));

    asker.Answer(QStringLiteral("CodeDeleteData"), ZAskButton::Yes);
    EXPECT_EQ(Send(6, { { "euid", id } }), QJsonObject({ { "result", true } }));
    EXPECT_EQ(ZDataRepository::Instance()->GetDataSource(QUuid(id)), nullptr);

    // Nothing to delete asks nothing.
    EXPECT_EQ(Send(6, { { "euid", Id(QUuid::createUuid()) } }), QJsonObject({ { "result", false } }));
    EXPECT_EQ(Send(6, { { "euid", "x" } }), QJsonObject({ { "result", false } }));
    // Two boxes in all, one for No and one for Yes. The unknown id and the unreadable one opened
    // none.
    EXPECT_EQ(asker.Requests().size(), 2);
}

// ---- Use counts ----

TEST_F(SenseAndControlToolCommandsTest, UseAndReleaseChangeTheNamedObjectsCountNeverBelowZero)
{
    // Commands with an even key add a use and the next odd key releases it. The pairs are run on a
    // board, a sensor, an output and a data set in turn.
    CodeBoard* actuvo = AddCodeBoard(QStringLiteral("A"), ActuvoType);
    const QString board = Id(actuvo);
    // Releasing a board that nobody uses answers true, because the board was found, and its count
    // stays at 0.
    EXPECT_EQ(Send(17, { { "interfaceEUID", board } }), QJsonObject({ { "result", true } }));
    EXPECT_EQ(actuvo->AsHardwareAsset()->GetUseCount(), 0);
    EXPECT_EQ(Send(16, { { "interfaceEUID", board } }).value("result"), QJsonValue(true));
    EXPECT_EQ(actuvo->AsHardwareAsset()->GetUseCount(), 1);
    // Covers a text that is no id, a null, a number, the null UUID and a very long string. The
    // count checked afterwards shows that none of them fell back to the board.
    for (const QJsonValue& bad : { QJsonValue("x"), QJsonValue(), QJsonValue(3), QJsonValue(Id(QUuid())),
             QJsonValue(QString(100000, 'a')) })
        EXPECT_EQ(Send(16, { { "interfaceEUID", bad } }), QJsonObject({ { "result", false } }));
    EXPECT_EQ(actuvo->AsHardwareAsset()->GetUseCount(), 1);

    RecordingInterface* bench = AddBench(QStringLiteral("B"));
    OrvikSensor* sensor = Plug(bench, TemperatureSensor, 0);
    ASSERT_NE(sensor, nullptr);
    Send(10, { { "sensorEUID", Id(sensor->GetEUID()) } });
    EXPECT_EQ(sensor->GetUseCount(), 1);
    // Two releases follow a single use, so the count would be -1 if it were not held at zero.
    Send(11, { { "sensorEUID", Id(sensor->GetEUID()) } });
    Send(11, { { "sensorEUID", Id(sensor->GetEUID()) } });
    EXPECT_EQ(sensor->GetUseCount(), 0);

    // An output has no count of its own here: the use shows up on the asset it belongs to.
    Korvel::IOutput* output = AddOutput(actuvo, 5);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(Send(12, { { "outputEUID", Id(output->GetEUID()) } }).value("result"), QJsonValue(true));
    EXPECT_EQ(output->GetAsset()->GetUseCount(), 1);

    ZData::IDataMeasurement* counter = CodeData(QStringLiteral("Counter"), true);
    ASSERT_NE(counter, nullptr);
    // New data may already be in use, so the checks are relative. One use and two releases end at
    // one below the start, or at 0 if it started at 0.
    const int uses = counter->GetUseCount();
    EXPECT_EQ(Send(8, { { "measurementEUID", Id(counter->GetEUID()) } }).value("result"), QJsonValue(true));
    EXPECT_EQ(counter->GetUseCount(), uses + 1);
    Send(9, { { "measurementEUID", Id(counter->GetEUID()) } });
    Send(9, { { "measurementEUID", Id(counter->GetEUID()) } });
    EXPECT_EQ(counter->GetUseCount(), std::max(uses - 1, 0));
    // The sensor exists, but its id is not that of a measurement, so the command refuses it.
    EXPECT_EQ(Send(8, { { "measurementEUID", Id(sensor->GetEUID()) } }).value("result"), QJsonValue(false));
}

// The page names the cart and not the accessory. The tool picks the accessory by kind: kind 2, the
// launcher, comes first and kind 5, the dropper, is taken when there is no launcher.
TEST_F(SenseAndControlToolCommandsTest, AccessoriesAreTheLauncherElseTheDropperOfTheNamedCart)
{
    CodeBoard* cart = AddCodeBoard(QStringLiteral("C"), CartType);
    EXPECT_EQ(Send(14, { { "accessoryEUID", Id(cart) } }).value("result"), QJsonValue(false));
    // Kinds 1 and 4 are not candidates, so the cart still answers false with both of them
    // attached.
    cart->AddCountedAccessory(1);
    cart->AddCountedAccessory(4);
    EXPECT_EQ(Send(14, { { "accessoryEUID", Id(cart) } }).value("result"), QJsonValue(false));
    CountedAccessory* dropper = cart->AddCountedAccessory(5);
    EXPECT_EQ(Send(14, { { "accessoryEUID", Id(cart) } }).value("result"), QJsonValue(true));
    EXPECT_EQ(dropper->GetUseCount(), 1);
    // The launcher wins although it was added after the dropper, so the kind decides and not the
    // order.
    CountedAccessory* launcher = cart->AddCountedAccessory(2);
    Send(14, { { "accessoryEUID", Id(cart) } });
    EXPECT_EQ(launcher->GetUseCount(), 1);
    // The accessory is looked up again at each command. With the launcher now present, the release
    // goes to it, and the use counted earlier on the dropper stays.
    EXPECT_EQ(Send(15, { { "accessoryEUID", Id(cart) } }).value("result"), QJsonValue(true));
    EXPECT_EQ(launcher->GetUseCount(), 0);
    EXPECT_EQ(dropper->GetUseCount(), 1);
}

// Commands 20 and 21 take the index of a port pair and halve it to get the port; 22 and 23 take
// the port itself. The sensor found there gains or loses a use.
TEST_F(SenseAndControlToolCommandsTest, PortsAndPortPairsFindTheSensorOrOutputOfTheirPort)
{
    CodeBoard* actuvo = AddCodeBoard(QStringLiteral("A"), ActuvoType);
    // The two sensors sit on ports 0 and 1, and nothing is plugged in after them, so an index of 2
    // can find neither.
    OrvikSensor* first = PlugOnBoard(actuvo, 2506, 0);
    OrvikSensor* stepper = PlugOnBoard(actuvo, 2502, 1);
    ASSERT_TRUE(first && stepper);
    const QString board = Id(actuvo);
    struct Case
    {
        int mKey;
        QJsonValue mIndex;
        // The sensor whose count has to rise by one, or null when the command must be refused and
        // both counts stay.
        OrvikSensor* mChanged;
    };
    const Case cases[] = {
        { 20, 3, stepper }, // 3 / 2 is port 1
        { 20, -1, first }, // -1 / 2 is port 0, toward zero
        { 20, 1, first },
        { 22, 1, stepper },
        { 22, 0, first },
        { 22, "1", first }, // not a number: 0
        { 22, 1.9, stepper },
        { 22, 2, nullptr }, // nothing on port 2
        { 22, -1, nullptr },
        { 22, 1e300, nullptr },
        { 20, -1e300, nullptr },
    };
    // The counts carry over from case to case, so each case compares the difference before and
    // after itself.
    for (const Case& test : cases) {
        const int firstBefore = first->GetUseCount();
        const int stepperBefore = stepper->GetUseCount();
        const QJsonObject result
            = Send(test.mKey, { { "interfaceEUID", board }, { "portIndex", test.mIndex } });
        const std::string label
            = std::to_string(test.mKey) + " " + test.mIndex.toVariant().toString().toStdString();
        EXPECT_EQ(result.value("result"), QJsonValue(test.mChanged != nullptr)) << label;
        EXPECT_EQ(first->GetUseCount() - firstBefore, test.mChanged == first ? 1 : 0) << label;
        EXPECT_EQ(stepper->GetUseCount() - stepperBefore, test.mChanged == stepper ? 1 : 0) << label;
    }
    // The table added four uses to the first sensor and three to the stepper. One release each, by
    // port for the stepper and by pair for the first, leaves 3 and 2.
    Send(23, { { "interfaceEUID", board }, { "portIndex", 1 } });
    Send(21, { { "interfaceEUID", board }, { "portIndex", 0 } });
    EXPECT_EQ(first->GetUseCount(), 3);
    EXPECT_EQ(stepper->GetUseCount(), 2);

    // Only the stepper on port 1 is a stepper.
    EXPECT_EQ(Send(18, { { "interfaceEUID", board } }).value("result"), QJsonValue(true));
    EXPECT_EQ(stepper->GetUseCount(), 3);
    EXPECT_EQ(first->GetUseCount(), 3);
    // Command 19 releases what 18 added, again without naming a port, and returns the stepper to
    // 2.
    Send(19, { { "interfaceEUID", board } });
    EXPECT_EQ(stepper->GetUseCount(), 2);
    // The bench has a sensor but no stepper, so there is nothing to count and the answer is false.
    RecordingInterface* bench = AddBench(QStringLiteral("B"));
    Plug(bench, TemperatureSensor, 0);
    EXPECT_EQ(Send(18, { { "interfaceEUID", Id(bench) } }).value("result"), QJsonValue(false));
}

// ---- Reading ----

TEST_F(SenseAndControlToolCommandsTest, ReadingGivesTheLastValueInTheAskedUnit)
{
    // The measurement is made directly in the repository, not by the page, so that the test can
    // choose its type and unit and edit its rows.
    const ZDataToken token = ZDataRepository::Instance()->CreateSenseAndControlMeasurement(
        QStringLiteral("Typed"), 1, 1, 1, QUuid());
    auto* typed = dynamic_cast<ZData::IUserEnteredDataMeasurement*>(
        ZDataRepository::Instance()->GetDataSource(token.GetEUID()));
    ASSERT_NE(typed, nullptr);
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(typed);
    const QString id = Id(token.GetEUID());
    const QJsonObject missing { { "cmdResult", false }, { "ReturnValue", 0 } };
    // Any data sets that came with the new measurement are deleted first, to reach the state with
    // nothing to read. The reply is then false with the value 0.
    QList<QUuid> dataSets;
    measurement->GetDataSetIds(dataSets, ZData::IDataMeasurement::SelectAll);
    for (const QUuid& made : dataSets)
        typed->DeleteDataSet(made, false);
    EXPECT_EQ(Send(39, { { "measurementEUID", id }, { "unitType", 0 } }), missing);

    typed->SetGenericTypeAndUnit(4, 1024, true, 0);
    // The unit is read back and not assumed; the conversion below runs only if it is 1024, and a
    // different unit is reported as a failure.
    const int unit = measurement->GetBaseUnit();
    QUuid dataSet;
    typed->CreateDataSet(dataSet, QStringLiteral("Run 1"));
    ZData::IDataEdit* edit = measurement->GetDataEdit(dataSet);
    ASSERT_NE(edit, nullptr);
    // Two rows are stored, and a read must give 25, the value of the last one, and not 10.
    edit->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(10));
    edit->AppendValue(ZDataValue::MakeSet(1), ZDataValue::MakeSet(25));

    EXPECT_EQ(Send(39, { { "measurementEUID", id }, { "unitType", unit } }),
        QJsonObject({ { "cmdResult", true }, { "ReturnValue", 25 } }));
    if (unit == 1024) {
        // The expected number follows from the unit numbers alone: 25 stored in unit 1024 is read
        // as 25000 in unit 1025, a factor of a thousand.
        const QJsonObject fahrenheit = Send(39, { { "measurementEUID", id }, { "unitType", 1025 } });
        EXPECT_EQ(fahrenheit.value("cmdResult"), QJsonValue(true));
        EXPECT_NEAR(fahrenheit.value("ReturnValue").toDouble(), 25000.0, 1e-9);
    } else {
        ADD_FAILURE() << "the typed data's unit is " << unit;
    }
    for (const QJsonValue& bad : { QJsonValue("x"), QJsonValue(), QJsonValue(Id(QUuid::createUuid())) })
        EXPECT_EQ(Send(39, { { "measurementEUID", bad }, { "unitType", unit } }), missing);
    // A unit the page makes up converts to nothing sensible but answers.
    EXPECT_EQ(
        Send(39, { { "measurementEUID", id }, { "unitType", 1e300 } }).value("cmdResult"), QJsonValue(true));

    // A value in the not-a-number state is no number for the page.
    edit->AppendValue(ZDataValue::MakeSet(2), ZDataValue::MakeImaginary(4));
    // Called directly, the handler returns a NaN as a double. The same read through Send gives
    // null, because JSON has no notation for NaN and Qt writes null for it.
    QJsonObject result;
    mTool->GetHandlers().value(39)({ { "measurementEUID", id }, { "unitType", unit } }, result);
    EXPECT_EQ(result.value("cmdResult"), QJsonValue(true));
    EXPECT_TRUE(std::isnan(result.value("ReturnValue").toDouble())) << result.value("ReturnValue").toDouble();
    EXPECT_TRUE(Send(39, { { "measurementEUID", id }, { "unitType", unit } }).value("ReturnValue").isNull());
}

// ---- Outputs, sensors and carts ----

TEST_F(SenseAndControlToolCommandsTest, OutputsSendOnlyChangesAndNeedTheirCartAccessory)
{
    // The journal shows what went to the board. A command that finds the output already in the
    // requested state answers true without sending anything.
    CodeBoard* actuvo = AddCodeBoard(QStringLiteral("A"), ActuvoType);
    Korvel::IOutput* output = AddOutput(actuvo, 1);
    ASSERT_NE(output, nullptr);
    const QString id = Id(output->GetEUID());
    ASSERT_FALSE(output->IsEnabled());
    // Writing the present voltage separates two effects: the value does not change, but the output
    // that was off gets switched on.
    const double present = output->GetDCVoltage();
    Journal();
    EXPECT_EQ(
        Send(40, { { "outputEUID", id }, { "value", present } }), QJsonObject({ { "cmdResult", true } }));
    EXPECT_TRUE(output->IsEnabled());
    // Takes the entries caused by switching on, so that the next check sees the repeated command
    // alone.
    const QStringList enabling = Journal();
    EXPECT_EQ(Send(40, { { "outputEUID", id }, { "value", present } }).value("cmdResult"), QJsonValue(true));
    EXPECT_TRUE(Journal().isEmpty());
    EXPECT_EQ(Send(43, { { "outputEUID", id }, { "enabled", true } }).value("cmdResult"), QJsonValue(true));
    EXPECT_TRUE(Journal().isEmpty());
    EXPECT_EQ(
        Send(40, { { "outputEUID", id }, { "value", present + 1.5 } }).value("cmdResult"), QJsonValue(true));
    EXPECT_DOUBLE_EQ(output->GetDCVoltage(), present + 1.5);
    EXPECT_FALSE(Journal().isEmpty());
    EXPECT_EQ(Send(40, { { "outputEUID", "x" }, { "value", 1 } }).value("cmdResult"), QJsonValue(false));
    // A text is not a boolean and counts as false, so "yes" switches the output off, and the
    // command still succeeds.
    EXPECT_EQ(Send(43, { { "outputEUID", id }, { "enabled", "yes" } }).value("cmdResult"), QJsonValue(true));
    EXPECT_FALSE(output->IsEnabled());
    // Once the board is disconnected, the same command is refused instead of being answered from
    // the known state.
    actuvo->SetConnected(false);
    EXPECT_EQ(Send(43, { { "outputEUID", id }, { "enabled", true } }).value("cmdResult"), QJsonValue(false));

    CodeBoard* cart = AddCodeBoard(QStringLiteral("C"), CartType);
    Korvel::IOutput* fan = AddOutput(cart, OrvikOutput::FanAccessoryOutputId);
    Korvel::IOutput* motor = AddOutput(cart, 5);
    ASSERT_TRUE(fan && motor);
    struct Case
    {
        int mAccessory;
        bool mFan;
        bool mMotor;
    };
    // On a cart, an output works only with the matching accessory set: 4 allows the motor, 1
    // allows the fan and 0 allows neither.
    for (const Case& test : { Case { 4, false, true }, Case { 1, true, false }, Case { 0, false, false } }) {
        cart->SetCartAccessory(test.mAccessory);
        EXPECT_EQ(Send(43, { { "outputEUID", Id(fan->GetEUID()) }, { "enabled", true } }).value("cmdResult"),
            QJsonValue(test.mFan))
            << test.mAccessory;
        EXPECT_EQ(
            Send(43, { { "outputEUID", Id(motor->GetEUID()) }, { "enabled", true } }).value("cmdResult"),
            QJsonValue(test.mMotor))
            << test.mAccessory;
        // Switches both outputs off again before the accessory changes, so that each round begins
        // alike.
        Send(43, { { "outputEUID", Id(fan->GetEUID()) }, { "enabled", false } });
        Send(43, { { "outputEUID", Id(motor->GetEUID()) }, { "enabled", false } });
    }
}

TEST_F(SenseAndControlToolCommandsTest, FiringNeedsAConnectedCartAndZeroingAConnectedSensor)
{
    CodeBoard* cart = AddCodeBoard(QStringLiteral("C"), CartType);
    CodeBoard* kiwet = AddCodeBoard(QStringLiteral("K"), KiwetType);
    cart->SetCartAccessory(2);
    // Commands 45 and 46 behave the same here: each fires the cart's accessory once and gives the
    // same answers.
    for (const int key : { 45, 46 }) {
        Journal();
        EXPECT_EQ(Send(key, { { "interfaceEUID", Id(cart) } }), QJsonObject({ { "cmdResult", true } }));
        EXPECT_EQ(Journal(), QStringList({ "C:FireCartAccessory" }));
        // The Kiwet is connected, so it is refused for its type and not for its connection.
        EXPECT_EQ(Send(key, { { "interfaceEUID", Id(kiwet) } }).value("cmdResult"), QJsonValue(false));
        EXPECT_EQ(Send(key, { { "interfaceEUID", 5 } }).value("cmdResult"), QJsonValue(false));
        // When the board itself reports a failure, the reply passes it on as false.
        cart->AnswerFire(false);
        EXPECT_EQ(Send(key, { { "interfaceEUID", Id(cart) } }).value("cmdResult"), QJsonValue(false));
        cart->AnswerFire(true);
        cart->SetConnected(false);
        EXPECT_EQ(Send(key, { { "interfaceEUID", Id(cart) } }).value("cmdResult"), QJsonValue(false));
        // The loop runs again for the second command, which needs the cart connected.
        cart->SetConnected(true);
    }

    RecordingInterface* bench = AddBench(QStringLiteral("B"));
    OrvikSensor* force = Plug(bench, ForceSensor, 0);
    ASSERT_NE(force, nullptr);
    // The expected answer is taken from the sensor's own state, since zeroing works exactly when
    // the sensor is connected.
    EXPECT_EQ(Send(44, { { "sensorEUID", Id(force->GetEUID()) } }).value("cmdResult"),
        QJsonValue(force->IsConnected()));
    EXPECT_EQ(Send(44, { { "sensorEUID", "x" } }), QJsonObject({ { "cmdResult", false } }));
}

// ---- Boards ----

TEST_F(SenseAndControlToolCommandsTest, KiwetCommandsSendTheBoardsWordsAndBrightness)
{
    // Checks the exact call each Kiwet command makes. The page's intensity runs from 0 to 10 and
    // does not map in a straight line: 0.5 becomes 1, 1 becomes 5, 5 becomes 75 and 10 becomes
    // 255, with larger numbers held at 255.
    CodeBoard* kiwet = AddCodeBoard(QStringLiteral("K"), KiwetType);
    const QString board = Id(kiwet);
    // For command 47 the row is counted from the other end, as 4 - y, so x 2 and y 0 are sent as
    // 2,4. Coordinates outside 0 to 4 are refused, while an intensity that is not a number counts
    // as 0.
    struct Case
    {
        int mKey;
        QJsonObject mParams;
        bool mResult;
        // The one call expected in the journal; empty means that nothing may reach the board.
        QString mSent;
    };
    // Command 48 reads digits in pairs and skips other characters; a pair sets bit (4 - y) * 5 +
    // x. So "0,0 4,4" sets bits 20 and 4, and "12a3" sets bit 11, its last digit having no
    // partner. Without clear, bits 30 and 31 are set too. Command 49 passes its bits on unchanged,
    // or 0 if they are out of range. Command 50 sets bit 31 and packs the scaled red, green and
    // blue from the lowest byte up.
    const Case cases[] = {
        { 47, { { "x", 2 }, { "y", 0 }, { "intensity", 1 } }, true, "K:SetKiwetLed(2,4,5)" },
        { 47, { { "x", 0 }, { "y", 4 }, { "intensity", 5 } }, true, "K:SetKiwetLed(0,0,75)" },
        { 47, { { "x", 4 }, { "y", 2 }, { "intensity", 9.5 } }, true, "K:SetKiwetLed(4,2,235)" },
        { 47, { { "x", 1 }, { "y", 1 }, { "intensity", 10 } }, true, "K:SetKiwetLed(1,3,255)" },
        { 47, { { "x", 1 }, { "y", 1 }, { "intensity", 1e300 } }, true, "K:SetKiwetLed(1,3,255)" },
        { 47, { { "x", 1 }, { "y", 1 }, { "intensity", "9" } }, true, "K:SetKiwetLed(1,3,0)" },
        { 47, { { "x", 2 }, { "y", 5 }, { "intensity", 1 } }, false, "" },
        { 47, { { "x", -1 }, { "y", 0 }, { "intensity", 1 } }, false, "" },
        { 47, { { "x", 0 }, { "y", -2147483648.0 }, { "intensity", 1 } }, false, "" },
        { 47, { { "x", 1e300 }, { "y", 0 }, { "intensity", 1 } }, false, "" },
        { 48, { { "coordinates", "0,0 4,4" }, { "clear", true }, { "intensity", 10 } }, true,
            QStringLiteral("K:SetRgbLeds(%1,255)").arg((1u << 20) | (1u << 4)) },
        { 48, { { "coordinates", "12a3" }, { "clear", true }, { "intensity", 1 } }, true,
            QStringLiteral("K:SetRgbLeds(%1,5)").arg(1u << 11) },
        { 48, { { "coordinates", "12a3" }, { "clear", false }, { "intensity", 1 } }, true,
            QStringLiteral("K:SetRgbLeds(%1,5)").arg((1u << 11) | (1u << 30) | (1u << 31)) },
        { 48, { { "coordinates", QString(100000, '9') }, { "clear", true }, { "intensity", 1 } }, true,
            "K:SetRgbLeds(0,5)" },
        { 48, { { "coordinates", 44 }, { "clear", true } }, true, "K:SetRgbLeds(0,0)" },
        { 49, { { "bitflags", 1 << 12 }, { "intensity", 0.2 } }, true,
            QStringLiteral("K:SetRgbLeds(4096,0)") },
        { 49, { { "bitflags", 3 }, { "intensity", 0.5 } }, true, QStringLiteral("K:SetRgbLeds(3,1)") },
        { 49, { { "bitflags", 3221225472.0 }, { "intensity", 0 } }, true,
            QStringLiteral("K:SetRgbLeds(3221225472,0)") },
        { 49, { { "bitflags", 1e300 }, { "intensity", 0 } }, true, QStringLiteral("K:SetRgbLeds(0,0)") },
        { 50, { { "r", 0 }, { "g", 0 }, { "b", 0 } }, true,
            QStringLiteral("K:SetRgbLeds(%1,0)").arg(1u << 31) },
        { 50, { { "r", 10 }, { "g", 0 }, { "b", 0 } }, true,
            QStringLiteral("K:SetRgbLeds(%1,0)").arg((1u << 31) | 255u) },
        { 50, { { "r", 1 }, { "g", 5 }, { "b", 10 } }, true,
            QStringLiteral("K:SetRgbLeds(%1,0)").arg((1u << 31) | (255u << 16) | (75u << 8) | 5u) },
    };
    for (const Case& test : cases) {
        QJsonObject params = test.mParams;
        params.insert("interfaceEUID", board);
        Journal();
        // The label is cut to 80 characters, because one of the cases has a coordinate text of
        // 100000 digits.
        const std::string label = std::to_string(test.mKey) + " "
            + QJsonDocument(test.mParams).toJson(QJsonDocument::Compact).left(80).toStdString();
        EXPECT_EQ(Send(test.mKey, params), QJsonObject({ { "cmdResult", test.mResult } })) << label;
        EXPECT_EQ(Journal(), test.mSent.isEmpty() ? QStringList() : QStringList({ test.mSent })) << label;
    }

    // Not a Kiwet, or not connected: nothing sent.
    CodeBoard* actuvo = AddCodeBoard(QStringLiteral("A"), ActuvoType);
    // This comes after the table, whose cases need the connected board. Of the three targets, one
    // is disconnected, one is a connected board of another type and one is no id.
    kiwet->SetConnected(false);
    Journal();
    for (const int key : { 47, 48, 49, 50 }) {
        for (const QString& target : { board, Id(actuvo), QStringLiteral("x") })
            EXPECT_EQ(Send(key, { { "interfaceEUID", target } }).value("cmdResult"), QJsonValue(false))
                << key;
    }
    EXPECT_TRUE(Journal().isEmpty());
}

TEST_F(SenseAndControlToolCommandsTest, ActuvoCommandsFillTheirEightBytesAndRefuseWhatIsOutOfRange)
{
    // Commands 54 to 56 share one call with a mask and eight bytes. The mask has a bit for each
    // byte the command controls: 192 is bits 6 and 7, and so covers the last two bytes.
    CodeBoard* actuvo = AddCodeBoard(QStringLiteral("A"), ActuvoType);
    const QString board = Id(actuvo);
    // Numbers are treated in two ways. Where the command can hold a value to its range it does so
    // and succeeds; units above 3 or below 0 and, for command 55, ports outside 0 to 3 are refused
    // and nothing is sent.
    struct Case
    {
        int mKey;
        QJsonObject mParams;
        bool mResult;
        // For command 56 a port covers four bytes, and only the first and third are filled, with
        // levels turned round: 0 gives ff and 10 gives 00. Port 0 with R 0 and B 1 therefore sends
        // ff in byte 0 and e5 in byte 2, since nine tenths of 255 is 229.
        QString mSent;
    };
    // For command 54 a port owns two bytes, the first for a positive percent and the second for a
    // negative one. Port 3 at -50 puts 7f, half of 255 rounded down, into byte 7. Ports are held
    // to 0 to 3 and percents to -100 to 100, so port 7 is sent as port 3 and 150 as ff. Command 55
    // sets the single byte at twice the port to ff or 00.
    const Case cases[] = {
        { 51, { { "command", 1 } }, true, "A:ExecuteOrvcode(1,0)" },
        { 51, { { "command", 0 } }, true, "A:ExecuteOrvcode(0,0)" },
        { 51, { { "command", -1e300 } }, true, "A:ExecuteOrvcode(0,0)" },
        { 52, { { "channel", 1 }, { "value", 45 } }, true, "A:SetActuvoServo(1,45,0)" },
        { 52, { { "channel", 2 }, { "value", -30 }, { "seconds", 4 } }, true, "A:SetActuvoServo(2,-30,4)" },
        { 52, { { "channel", "x" }, { "value", "y" } }, true, "A:SetActuvoServo(0,0,0)" },
        { 53,
            { { "channel1", true }, { "speed1", 10 }, { "accel1", 2 }, { "distance1", 90 },
                { "channel2", false }, { "speed2", 5 }, { "accel2", 1 }, { "distance2", 0 }, { "units", 3 } },
            true, "A:SetActuvoDualStepper(1,10,2,90,0,5,1,0,3)" },
        { 53, { { "units", 4 } }, false, "" },
        { 53, { { "units", -1 } }, false, "" },
        { 53, { { "units", 1e300 } }, false, "" },
        { 54, { { "port", 7 }, { "percent", 100 } }, true,
            "A:SetActuvoSignals(192,2000,00 00 00 00 00 00 ff 00)" },
        { 54, { { "port", 3 }, { "percent", -50 } }, true,
            "A:SetActuvoSignals(192,2000,00 00 00 00 00 00 00 7f)" },
        { 54, { { "port", 0 }, { "percent", 150 } }, true,
            "A:SetActuvoSignals(3,2000,ff 00 00 00 00 00 00 00)" },
        { 54, { { "port", -5 }, { "percent", 0 } }, true,
            "A:SetActuvoSignals(3,2000,00 00 00 00 00 00 00 00)" },
        { 54, { { "port", 1e300 }, { "percent", -1e300 } }, true,
            "A:SetActuvoSignals(192,2000,00 00 00 00 00 00 00 ff)" },
        { 55, { { "port", 2 }, { "on", true } }, true, "A:SetActuvoSignals(16,0,00 00 00 00 ff 00 00 00)" },
        { 55, { { "port", 0 }, { "on", false } }, true, "A:SetActuvoSignals(1,0,00 00 00 00 00 00 00 00)" },
        { 55, { { "port", 4 }, { "on", true } }, false, "" },
        { 55, { { "port", -1 }, { "on", true } }, false, "" },
        { 55, { { "port", 1e300 }, { "on", true } }, false, "" },
        { 56, { { "port", 2 }, { "R", 10 }, { "B", 0 } }, true,
            "A:SetActuvoSignals(240,2000,00 00 00 00 00 00 ff 00)" },
        { 56, { { "port", 2 }, { "R", 5 }, { "B", 10 } }, true,
            "A:SetActuvoSignals(240,2000,00 00 00 00 7f 00 00 00)" },
        { 56, { { "port", 0 }, { "R", 0 }, { "B", 1 } }, true,
            "A:SetActuvoSignals(15,2000,ff 00 e5 00 00 00 00 00)" },
        { 56, { { "port", -1e300 }, { "R", 1e300 }, { "B", -1e300 } }, true,
            "A:SetActuvoSignals(15,2000,00 00 ff 00 00 00 00 00)" },
    };
    for (const Case& test : cases) {
        QJsonObject params = test.mParams;
        // The board's id is added here, which keeps the table down to the parameters that matter
        // for each case.
        params.insert("interfaceEUID", board);
        Journal();
        const std::string label = std::to_string(test.mKey) + " "
            + QJsonDocument(test.mParams).toJson(QJsonDocument::Compact).toStdString();
        EXPECT_EQ(Send(test.mKey, params), QJsonObject({ { "cmdResult", test.mResult } })) << label;
        EXPECT_EQ(Journal(), test.mSent.isEmpty() ? QStringList() : QStringList({ test.mSent })) << label;
    }

    // A connected board of another type refuses these commands, even with a port that would be
    // valid.
    CodeBoard* kiwet = AddCodeBoard(QStringLiteral("K"), KiwetType);
    Journal();
    for (const int key : { 51, 52, 53, 54, 55, 56 })
        EXPECT_EQ(Send(key, { { "interfaceEUID", Id(kiwet) }, { "port", 1 } }).value("cmdResult"),
            QJsonValue(false));
    EXPECT_TRUE(Journal().isEmpty());
}

TEST_F(SenseAndControlToolCommandsTest, DeviceCodeIsUploadedWithItsHeaderAndRefusedWhenItCannotBe)
{
    CodeBoard* actuvo = AddCodeBoard(QStringLiteral("A"), ActuvoType);
    CodeBoard* kiwet = AddCodeBoard(QStringLiteral("K"), KiwetType);
    const QString board = Id(actuvo);
    // Drops what adding the boards recorded, so that the upload is the only entry compared.
    Journal();
    // Each of the three lines becomes one byte, 01 02 03, after a header of ten bytes, which gives
    // the size of 13.
    EXPECT_EQ(Send(58, { { "interfaceEUID", board }, { "orvcode", "add\nsub\nmul" } }),
        QJsonObject({ { "errorStr", "" }, { "HWConnectError", false }, { "cmdResult", true } }));
    EXPECT_EQ(Journal(), QStringList({ "A:UploadActuvoCode(5C 4A 03 00 00 00 F9 FF 00 00 01 02 03,13)" }));

    // The code is wrong as well, but errorStr stays empty: the board is checked first, and code
    // for an unsuitable board is not reported on.
    EXPECT_EQ(Send(58, { { "interfaceEUID", Id(kiwet) }, { "orvcode", "bogus" } }),
        QJsonObject({ { "errorStr", "" }, { "HWConnectError", true }, { "cmdResult", false } }));
    // On a suitable board the same code gives the other kind of failure: no connection error, and
    // a text that contains the word that was not understood.
    const QJsonObject failed = Send(58, { { "interfaceEUID", board }, { "orvcode", "bogus" } });
    EXPECT_EQ(failed.value("HWConnectError"), QJsonValue(false));
    EXPECT_EQ(failed.value("cmdResult"), QJsonValue(false));
    EXPECT_TRUE(failed.value("errorStr").toString().contains("bogus"))
        << failed.value("errorStr").toString().toStdString();
    // Every line is valid by itself, so the refusal of these 70000 lines comes from the length of
    // the program.
    QStringList huge;
    for (int line = 0; line < 70000; ++line)
        huge << QStringLiteral("nop");
    const QJsonObject tooLong = Send(58, { { "interfaceEUID", board }, { "orvcode", huge.join('\n') } });
    EXPECT_EQ(tooLong.value("cmdResult"), QJsonValue(false));
    EXPECT_FALSE(tooLong.value("errorStr").toString().isEmpty());
    EXPECT_EQ(
        Send(58, { { "interfaceEUID", board }, { "orvcode", 3 } }).value("cmdResult"), QJsonValue(true));
    Journal();
    // An unknown board still gets a reply with all three keys, so the page can read them without
    // checking that they exist. The keys are listed in sorted order, as QJsonObject returns them.
    EXPECT_EQ(Send(58, { { "interfaceEUID", "x" } }).keys(),
        QStringList({ "HWConnectError", "cmdResult", "errorStr" }));
    EXPECT_TRUE(Journal().isEmpty());

    EXPECT_EQ(Send(60, { { "interfaceEUID", board } }),
        QJsonObject({ { "HWConnectError", false }, { "cmdResult", true } }));
    // Command 60 uploads a single zero byte in place of a program.
    EXPECT_EQ(Journal(), QStringList({ "A:UploadActuvoCode(00,1)" }));
    EXPECT_EQ(Send(59, { { "interfaceEUID", board }, { "start", true } }),
        QJsonObject({ { "HWConnectError", false }, { "cmdResult", true } }));
    // The number 1 is not a boolean and counts as false, so this stops the program where true
    // started it, as the two journal entries show.
    Send(59, { { "interfaceEUID", board }, { "start", 1 } });
    EXPECT_EQ(Journal(), QStringList({ "A:ExecuteOrvcode(1,0)", "A:ExecuteOrvcode(0,0)" }));
    // With the board disconnected, both commands report a connection error, and nothing is sent.
    actuvo->SetConnected(false);
    for (const int key : { 59, 60 })
        EXPECT_EQ(Send(key, { { "interfaceEUID", board } }),
            QJsonObject({ { "HWConnectError", true }, { "cmdResult", false } }));
    EXPECT_TRUE(Journal().isEmpty());
}

TEST_F(SenseAndControlToolCommandsTest, ReservedKeysAnswerNothingAndTheUnavailableCommandFalse)
{
    // Send still demands one reply for each of these keys, so a reserved key is answered with an
    // empty result and is not ignored.
    for (const int key : { 24, 26, 27, 28, 29, 36, 62 })
        EXPECT_TRUE(Send(key, { { "anything", 1 } }).isEmpty()) << key;
    EXPECT_EQ(Send(57), QJsonObject({ { "cmdResult", false } }));
}

// Gives every parameter the same unsuitable value and checks that the reply still has its usual
// key with a boolean in it. The values cover the wrong types, numbers far out of range, NaN and
// the infinities.
TEST_F(SenseAndControlToolCommandsTest, ParametersOfTheWrongKindAnswerInTheCommandsOwnKeys)
{
    // Called without the page's JSON text, so that NaN and the infinities arrive too.
    const QJsonValue junk[] = { QJsonValue("x"), QJsonValue(1e300), QJsonValue(-1e300),
        QJsonValue(std::numeric_limits<double>::quiet_NaN()),
        QJsonValue(std::numeric_limits<double>::infinity()),
        QJsonValue(-std::numeric_limits<double>::infinity()), QJsonValue(-1), QJsonValue(true),
        QJsonValue(QJsonArray { 1, 2 }), QJsonValue(QJsonObject { { "a", 1 } }),
        QJsonValue(QString(1000, 'z')), QJsonValue() };
    // Each handler picks the names it knows out of this list, so one set of parameters serves all
    // the commands.
    const QStringList names
        = { "name", "euid", "value", "time", "measurementEUID", "sensorEUID", "accessoryEUID", "portIndex",
              "unitType", "enabled", "x", "y", "intensity", "coordinates", "clear", "bitflags", "r", "g", "b",
              "command", "channel", "units", "port", "percent", "on", "R", "B", "orvcode", "start", "seconds",
              "speed1", "accel1", "distance1", "channel1", "speed2", "accel2", "distance2", "channel2" };
    CodeBoard* actuvo = AddCodeBoard(QStringLiteral("A"), ActuvoType);
    CodeBoard* kiwet = AddCodeBoard(QStringLiteral("K"), KiwetType);
    CodeBoard* cart = AddCodeBoard(QStringLiteral("C"), CartType);
    // With accessory 4 set, the cart's output 5 can be switched, so the junk reaches the output
    // commands' own handling and is not stopped by a missing accessory.
    cart->SetCartAccessory(4);
    Korvel::IOutput* output = AddOutput(cart, 5);
    ASSERT_NE(output, nullptr);
    ZData::IDataMeasurement* counter = CodeData(QStringLiteral("Counter"), true);
    ASSERT_NE(counter, nullptr);
    for (int key = 1; key <= 60; ++key) {
        // Key 6 asks the user before it deletes, and no scripted answer is set up here. The other
        // keys left out do not answer with the plain result or cmdResult checked below.
        if (key == 6 || key == 7 || key == 25 || (key >= 30 && key <= 38))
            continue;
        // Picks a board of the type the command needs, because another type would be refused
        // before the junk was looked at.
        const QString board = key >= 47 && key <= 50 ? Id(kiwet) : key >= 51 ? Id(actuvo) : Id(cart);
        for (const QJsonValue& value : junk) {
            QJsonObject params;
            for (const QString& name : names)
                params.insert(name, value);
            // These inserts replace the junk put under the same names, so they must follow the
            // loop. With a valid target, the command goes on to use the remaining values.
            params.insert("interfaceEUID", board);
            params.insert("outputEUID", Id(output->GetEUID()));
            // Only writing and reading get a real measurement. Commands 8 and 9 keep the junk in
            // this place, which tests their lookup instead.
            if (key == 2 || key == 4 || key == 39)
                params.insert("measurementEUID", Id(counter->GetEUID()));
            QJsonObject result;
            mTool->GetHandlers().value(key)(params, result);
            const std::string label
                = std::to_string(key) + " " + value.toVariant().toString().left(20).toStdString();
            // The reply's key depends on the command: naming and use counts answer in result, the
            // reserved keys with nothing and the remaining ones in cmdResult.
            if (key == 1 || key == 3 || key == 5 || (key >= 8 && key <= 23))
                EXPECT_TRUE(result.value("result").isBool()) << label;
            else if (key == 24 || (key >= 26 && key <= 29))
                EXPECT_TRUE(result.isEmpty()) << label;
            else
                EXPECT_TRUE(result.value("cmdResult").isBool()) << label;
            if (key == 58)
                EXPECT_TRUE(result.value("errorStr").isString()) << label;
        }
    }
    // What reached the boards stayed in their ranges.
    for (const QString& sent : Journal()) {
        // The journal holds the calls as text, so a NaN or an infinity that had got through to a
        // board would show up as a word in it.
        EXPECT_FALSE(sent.contains("nan", Qt::CaseInsensitive) || sent.contains("inf", Qt::CaseInsensitive))
            << sent.toStdString();
    }
    // A very long name has to come back whole, both when data is made with it and when it is sent
    // as an id that matches nothing.
    const QString longName(100000, 'n');
    EXPECT_EQ(Send(3, { { "name", longName } }).value("Name").toString(), longName);
    EXPECT_EQ(Send(5, { { "euid", longName }, { "name", longName } }).value("MeasurementEUID").toString(),
        longName);
}

} // namespace
