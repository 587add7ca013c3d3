#include "tests/CrossPlatform/codetool/CodeToolHardwareFixture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ZDataSourceEventArgs.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/events/AccessoryChangedEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/OrvcodeStatusChangedEventArgs.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// The tool on a ready page: every hub, repository and data-source event it follows reaches the page's
// engine, whose stub records each raised event with its payload read back as an object.
class SenseAndControlToolEventsTest : public CodeToolHardwareFixture
{
protected:
    void SetUp() override
    {
        CodeToolHardwareFixture::SetUp();
        if (HasFatalFailure())
            return;
        mTool->LanguageLoaded();
        mHost->ClearCalls();
    }

    ZData::IDataSource* SourceOf(OrvikSensor* sensor) const
    {
        OrvikMeasurement* measurement = sensor ? sensor->FindMeasurementById(1) : nullptr;
        return measurement ? ZDataRepository::Instance()->GetDataSource(measurement->GetEUID()) : nullptr;
    }
    ZData::IUserEnteredDataMeasurement* UserData(const QString& name) const
    {
        const ZDataToken token = ZDataRepository::Instance()->CreateUserEnteredData(name, 0, 0, 0);
        return dynamic_cast<ZData::IUserEnteredDataMeasurement*>(
            ZDataRepository::Instance()->GetDataSource(token.GetEUID()));
    }
    void InterfaceAdded(Korvel::IInterface* iface)
    {
        RaiseHubEvent<Korvel::InterfaceEventArgs>(&Korvel::IKorvel::OnInterfaceAdded, iface);
    }
    // Taken out of the hub's list, kept for its reset to delete.
    void RemoveInterface(Korvel::IInterface* iface) { mHub->RemoveInterface(iface, false, true); }
    void ExpectEvents(const QStringList& names)
    {
        EXPECT_EQ(EventNames(), names);
        ExpectEveryScriptRaised();
    }
};

TEST_F(SenseAndControlToolEventsTest, ASecondActuvoQualifiesBothAndReportsItsPortsAndStatus)
{
    StatusBoard* first = AddBoard(QStringLiteral("A"), ActuvoType);
    first->AnswerStatus(0, 4, 1);
    StatusBoard* second = AddBoard(QStringLiteral("B"), ActuvoType);
    second->AnswerStatus(1, 3, 1);
    ASSERT_TRUE(PlugOnBoard(second, 2502, 1));
    mHost->ClearCalls();
    InterfaceAdded(second);

    ExpectEvents({ "BlocklyActuvoAdded", "BlocklyActuvoRenamed", "BlocklyActuvoChanged",
        "BlocklyActuvoStatusChanged" });
    const QJsonObject added = Payload(0);
    EXPECT_EQ(added.value("interfaceUUID").toString(), second->GetEUID().toString());
    EXPECT_TRUE(added.value("interfaceName").toString().endsWith(QStringLiteral(" (B)")));
    EXPECT_EQ(added.value("configFlags").toInt(), 0x8);
    EXPECT_FALSE(added.contains("codeUploaded"));
    const QJsonObject renamed = Payload(1);
    EXPECT_EQ(renamed.value("interfaceUUID").toString(), first->GetEUID().toString());
    EXPECT_TRUE(renamed.value("interfaceName").toString().endsWith(QStringLiteral(" (A)")));
    EXPECT_EQ(renamed.value("connected").toString(), QStringLiteral("1"));
    EXPECT_EQ(renamed.value("codeUploaded").toInt(), 1);
    EXPECT_EQ(renamed.value("codeExecuting").toInt(), 0);
    EXPECT_EQ(
        Payload(2), QJsonObject({ { "interfaceUUID", second->GetEUID().toString() }, { "configFlags", 8 } }));
    EXPECT_EQ(Payload(3),
        QJsonObject({ { "interfaceUUID", second->GetEUID().toString() }, { "codeUploaded", 1 },
            { "codeExecuting", 1 } }));
    // Each board's status was read once for the description it went into, and never again.
    EXPECT_EQ(first->mStatusReads, 1);
    EXPECT_EQ(second->mStatusReads, 1);

    // A board that gives no status is still announced, without the status parts.
    StatusBoard* third = AddBoard(QStringLiteral("C"), ActuvoType);
    third->FailStatus();
    mHost->ClearCalls();
    RaiseHubEvent<Korvel::InterfaceEventArgs>(&Korvel::IKorvel::OnInterfaceConnected, third);
    ExpectEvents({ "BlocklyActuvoConnected" });
    EXPECT_EQ(third->mStatusReads, 1);
}

TEST_F(SenseAndControlToolEventsTest, ARemovedBoardLeavesTheOnlyOneOfItsTypeUnqualified)
{
    struct Case
    {
        int mType;
        int mCount;
        QStringList mEvents;
    };
    const Case cases[] = {
        { KiwetType, 2, { "BlocklyKiwetRemoved", "BlocklyKiwetRenamed" } },
        { KiwetType, 3, { "BlocklyKiwetRemoved" } },
        { KiwetType, 1, { "BlocklyKiwetRemoved" } },
        { ActuvoType, 2, { "BlocklyActuvoRemoved", "BlocklyActuvoRenamed" } },
        // A codable interface that goes is withdrawn like the boards, never announced again.
        { CodableType, 2, { "BlocklyCodableInterfaceRemoved", "BlocklyCodableInterfaceRenamed" } },
        { CartType, 2, {} },
    };
    for (const Case& test : cases) {
        QVector<StatusBoard*> boards;
        for (int i = 0; i < test.mCount; ++i)
            boards << AddBoard(QStringLiteral("%1-%2").arg(test.mType).arg(i), test.mType);
        mHost->ClearCalls();
        RemoveInterface(boards.first());
        EXPECT_EQ(EventNames(), test.mEvents) << test.mType << " of " << test.mCount;
        if (!test.mEvents.isEmpty()) {
            EXPECT_EQ(Payload(0).value("interfaceUUID").toString(), boards.first()->GetEUID().toString());
            EXPECT_FALSE(Payload(0).value("interfaceName").toString().contains(QLatin1Char('(')));
        }
        if (test.mEvents.size() == 2) {
            EXPECT_EQ(Payload(1).value("interfaceUUID").toString(), boards.last()->GetEUID().toString());
            EXPECT_TRUE(Payload(1).value("interfaceName").toString().endsWith(QStringLiteral("-1)")));
        }
        ExpectEveryScriptRaised();
        for (StatusBoard* board : boards.mid(1))
            RemoveInterface(board);
    }
}

TEST_F(SenseAndControlToolEventsTest, DeviceCodeStatusNumbersReachThePageAsTwoFlags)
{
    StatusBoard* board = AddBoard(QStringLiteral("A"), ActuvoType);
    struct Case
    {
        int mStatus;
        int mUploaded; // -1: no event
        int mExecuting;
    };
    const Case cases[] = { { 3, 1, 1 }, { 0, 1, 0 }, { 4, 1, 0 }, { 5, 1, 0 }, { 2, 0, 0 }, { 1, -1, 0 },
        { 6, -1, 0 }, { -1, -1, 0 } };
    for (const Case& test : cases) {
        mHost->ClearCalls();
        RaiseHubEvent<Korvel::OrvcodeStatusChangedEventArgs>(
            &Korvel::IKorvel::OnOrvcodeStatusChanged, board, test.mStatus);
        if (test.mUploaded < 0) {
            EXPECT_TRUE(EventNames().isEmpty()) << test.mStatus;
            continue;
        }
        ASSERT_EQ(EventNames(), QStringList({ "BlocklyActuvoStatusChanged" })) << test.mStatus;
        EXPECT_EQ(Payload(0),
            QJsonObject({ { "interfaceUUID", board->GetEUID().toString() },
                { "codeUploaded", test.mUploaded == 1 }, { "codeExecuting", test.mExecuting == 1 } }))
            << test.mStatus;
    }
    EXPECT_EQ(board->mStatusReads, 0);
}

TEST_F(SenseAndControlToolEventsTest, OnlyTheTwoCartAccessoriesReachThePage)
{
    StatusBoard* cart = AddBoard(QStringLiteral("C"), CartType);
    for (int kind : { 1, 2, 3, 4, 5, 7 }) {
        mHost->ClearCalls();
        RaiseHubEvent<Korvel::AccessoryChangedEventArgs>(&Korvel::IKorvel::OnAccessoryAdded, cart, kind);
        RaiseHubEvent<Korvel::AccessoryChangedEventArgs>(
            &Korvel::IKorvel::OnAccessoryDisplayNameChanged, cart, kind);
        RaiseHubEvent<Korvel::AccessoryChangedEventArgs>(&Korvel::IKorvel::OnAccessoryRemoved, cart, kind);
        if (kind != 2 && kind != 5) {
            EXPECT_TRUE(EventNames().isEmpty()) << kind;
            continue;
        }
        ExpectEvents({ "BlocklyAccessoryAdded", "BlocklyAccessoryRenamed", "BlocklyAccessoryRemoved" });
        EXPECT_EQ(Payload(0).value("accessoryType").toString(), QString::number(kind));
        EXPECT_TRUE(Payload(0).value("accessoryName").toString().endsWith(QStringLiteral(" (C)")));
        EXPECT_EQ(Payload(2), QJsonObject({ { "accessoryUUID", cart->GetEUID().toString() } }));
    }
}

TEST_F(SenseAndControlToolEventsTest, ASecondSensorOfAModelRenamesTheFirstAndABoardsPortsFollow)
{
    RecordingInterface* bench = AddBench(QStringLiteral("B"));
    OrvikSensor* first = Plug(bench, TemperatureSensor, 0);
    ASSERT_TRUE(first);
    ASSERT_EQ(EventNames().value(0), QStringLiteral("BlocklySensorAdded"));
    EXPECT_EQ(Payload(0).value("SensorName").toString(), first->GetName());
    mHost->ClearCalls();
    OrvikSensor* second = Plug(bench, TemperatureSensor, 1);
    ASSERT_TRUE(second);
    QStringList sensorEvents;
    for (const QString& name : EventNames()) {
        if (name.startsWith(QStringLiteral("BlocklySensor")))
            sensorEvents << name;
    }
    ASSERT_EQ(sensorEvents, QStringList({ "BlocklySensorAdded", "BlocklySensorRenamed" }));
    EXPECT_EQ(Payload(0).value("SensorUUID").toString(), second->GetEUID().toString());
    EXPECT_EQ(Payload(0).value("SensorName").toString(), second->GetQualifiedName());
    EXPECT_EQ(Payload(0).value("SensorID").toInt(), TemperatureSensor);
    EXPECT_EQ(Payload(0).value("CanZero").toInt(), 0);
    EXPECT_EQ(Payload(1).value("SensorUUID").toString(), first->GetEUID().toString());
    EXPECT_EQ(Payload(1).value("SensorName").toString(), first->GetQualifiedName());

    StatusBoard* board = AddBoard(QStringLiteral("A"), ActuvoType);
    mHost->ClearCalls();
    OrvikSensor* stepper = PlugOnBoard(board, 2501, 0);
    ASSERT_TRUE(stepper);
    QStringList boardEvents;
    for (int i = 0; i < EventNames().size(); ++i) {
        if (!EventNames()[i].startsWith(QStringLiteral("BlocklyMeasurement")))
            boardEvents << EventNames()[i];
    }
    EXPECT_EQ(boardEvents, QStringList({ "BlocklySensorAdded", "BlocklyActuvoChanged" }));
    EXPECT_EQ(
        Payload(EventNames().indexOf(QStringLiteral("BlocklyActuvoChanged"))).value("configFlags").toInt(),
        1);
    ExpectEveryScriptRaised();

    mHost->ClearCalls();
    RaiseHubEvent<Korvel::SensorEventArgs>(&Korvel::IKorvel::OnSensorRemoved, first);
    ExpectEvents({ "BlocklySensorRemoved" });
    EXPECT_EQ(Payload(0).value("SensorName").toString(), first->GetName());
}

TEST_F(SenseAndControlToolEventsTest, OutputsOfOneKindOnTwoBoardsAreQualifiedAndUnqualifiedAgain)
{
    StatusBoard* first = AddBoard(QStringLiteral("K"), KiwetType);
    StatusBoard* second = AddBoard(QStringLiteral("L"), KiwetType);
    Korvel::IOutput* left = AddOutput(first, 1);
    Korvel::IOutput* lamp = AddOutput(first, 20);
    mHost->ClearCalls();
    Korvel::OutputChangedEventArgs lampArgs(first, false);
    mHub->OnOutputAdded.Raise(*lamp, lampArgs);
    EXPECT_TRUE(EventNames().isEmpty());

    Korvel::IOutput* right = AddOutput(second, 1);
    Korvel::OutputChangedEventArgs rightArgs(second, false);
    mHub->OnOutputAdded.Raise(*right, rightArgs);
    ExpectEvents({ "BlocklyOutputAdded", "BlocklyOutputRenamed" });
    EXPECT_EQ(Payload(0).value("outputUUID").toString(), right->GetEUID().toString());
    EXPECT_EQ(Payload(0).value("outputName").toString(), right->GetName() + QStringLiteral(" (L)"));
    EXPECT_EQ(Payload(0).value("supportsOutput").toInt(), 1);
    EXPECT_TRUE(Payload(0).value("freqRange").toString().startsWith(QStringLiteral("0-")));
    EXPECT_EQ(Payload(0).value("supportsWaveform").toInt(), 1);
    EXPECT_FALSE(Payload(0).value("waveforms").toArray().isEmpty());
    EXPECT_EQ(Payload(1).value("outputUUID").toString(), left->GetEUID().toString());
    EXPECT_EQ(Payload(1).value("outputName").toString(), left->GetName() + QStringLiteral(" (K)"));

    // The hub still lists the output it removes.
    mHost->ClearCalls();
    mHub->OnOutputRemoved.Raise(*right, rightArgs);
    ExpectEvents({ "BlocklyOutputRemoved", "BlocklyOutputRenamed" });
    EXPECT_EQ(Payload(0).keys(), QStringList({ "interfaceUUID", "outputName", "outputUUID" }));
    EXPECT_EQ(Payload(1).value("outputUUID").toString(), left->GetEUID().toString());
    EXPECT_EQ(Payload(1).value("outputName").toString(), left->GetName() + QStringLiteral(" (K)"));
}

TEST_F(SenseAndControlToolEventsTest, DataSetsOfUserEnteredDataFollowTheirListToTheLastOne)
{
    ZData::IUserEnteredDataMeasurement* typed = UserData(QStringLiteral("Typed"));
    ASSERT_TRUE(typed);
    mHost->ClearCalls();
    QUuid dataSet;
    typed->CreateDataSet(dataSet, QStringLiteral("run one"));
    ASSERT_FALSE(dataSet.isNull());
    ASSERT_FALSE(EventNames().isEmpty());
    EXPECT_EQ(EventNames().last(), QStringLiteral("BlocklyDataSetListUpdated"));
    const QJsonArray list = Payload(EventNames().size() - 1).value("DataSetList").toArray();
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(list.last().toObject().value("DataSetName").toString(), QStringLiteral("run\u00A0one"));

    QList<QUuid> all;
    typed->GetDataSetIds(all, ZData::IDataMeasurement::SelectAll);
    for (const QUuid& id : all) {
        mHost->ClearCalls();
        typed->DeleteDataSet(id, true);
    }
    ExpectEvents({ "BlocklyDataSetListUpdated" });
    EXPECT_EQ(Payload(0),
        QJsonObject({ { "MeasurementEUID", typed->GetEUID().toString() }, { "DataSetList", QJsonArray() } }));
}

TEST_F(SenseAndControlToolEventsTest, MeasurementsComeAndGoWithTheirVisibility)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataMeasurement* calculation = repository->NewCalculation(QStringLiteral("Sum"));
    ASSERT_TRUE(calculation);
    calculation->SetVisible(false);
    repository->AddDataSource(calculation);
    // However the repository announces it, a hidden calculation is not the page's yet.
    ZData::ZDataSourceEventArgs added(calculation);
    repository->DataSourceAdded.Raise(*repository, added);
    EXPECT_FALSE(EventNames().contains(QStringLiteral("BlocklyMeasurementAdded")));

    mHost->ClearCalls();
    ASSERT_TRUE(repository->DeleteDataSource(calculation->GetEUID(), true));
    ExpectEvents({ "BlocklyMeasurementRemoved" });
    EXPECT_EQ(Payload(0),
        QJsonObject({ { "MeasurementEUID", calculation->GetEUID().toString() }, { "MeasurementType", 1007 },
            { "MeasurementDataType", calculation->GetDataValueType() }, { "MeasurementHidden", false } }));
    mHost->ClearCalls();
    ASSERT_TRUE(repository->UndeleteDataSource(calculation->GetEUID()));
    ExpectEvents({ "BlocklyMeasurementAdded" });
    EXPECT_EQ(Payload(0).value("MeasurementEUID").toString(), calculation->GetEUID().toString());

    mHost->ClearCalls();
    calculation->SetVisible(true);
    calculation->SetVisible(false);
    ExpectEvents({ "BlocklyMeasurementAdded", "BlocklyMeasurementRemoved" });
    EXPECT_TRUE(Payload(1).value("MeasurementHidden").toBool());
}

TEST_F(SenseAndControlToolEventsTest, ABaseUnitChangeReachesThePageForDataThatKeepsItsOwnUnit)
{
    RecordingInterface* bench = AddBench(QStringLiteral("B"));
    ZData::IDataSource* sensorSource = SourceOf(Plug(bench, TemperatureSensor, 0));
    ZData::IUserEnteredDataMeasurement* typed = UserData(QStringLiteral("Typed"));
    ASSERT_TRUE(sensorSource && typed);
    for (ZData::IDataSource* source : { sensorSource, static_cast<ZData::IDataSource*>(typed) }) {
        mHost->ClearCalls();
        ZData::ZUnitChangedEventArgs args(512, 513, 0);
        source->BaseUnitChanged.Raise(*source, args);
        if (source == sensorSource) {
            EXPECT_TRUE(EventNames().isEmpty());
            continue;
        }
        ExpectEvents({ "BlocklyDefaultUnitChanged" });
        EXPECT_EQ(Payload(0).value("MeasurementEUID").toString(), typed->GetEUID().toString());
        EXPECT_EQ(Payload(0).value("MeasurementType").toInt(), 1001);
        EXPECT_FALSE(Payload(0).value("UnitTypeList").toArray().isEmpty());
    }
}

TEST_F(SenseAndControlToolEventsTest, NamesFromOutsideReachThePageUnchangedThroughEveryForm)
{
    const QString names[] = { QStringLiteral("a\"b\\c"), QStringLiteral("it's"), QStringLiteral("</script>x"),
        QStringLiteral("two\nlines"), QStringLiteral("sep\u2028arated\u2029"), QStringLiteral("%2 %1"),
        QStringLiteral("tab\there\r\x01") };
    RecordingInterface* bench = AddBench(QStringLiteral("B"));
    OrvikSensor* sensor = Plug(bench, TemperatureSensor, 0);
    StatusBoard* kiwet = AddBoard(QStringLiteral("K"), KiwetType);
    StatusBoard* cart = AddBoard(QStringLiteral("C"), CartType);
    Korvel::IOutput* output = AddOutput(kiwet, 1);
    ZData::IUserEnteredDataMeasurement* typed = UserData(QStringLiteral("Typed"));
    ASSERT_TRUE(sensor && output && typed);
    QUuid dataSet;
    typed->CreateDataSet(dataSet, QStringLiteral("x"));
    ZDataSet* set = typed->GetDataSet(dataSet);
    ASSERT_TRUE(set);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        sensor->SetName(name);
        output->SetName(name);
        kiwet->SetIdentifier(name);
        cart->SetIdentifier(name);
        set->SetNameDirect(name + QLatin1Char(' '));
        typed->SetNamingConvention(2);
        // The rename as the data source announces it.
        mHost->ClearCalls();
        typed->SetLongName(name);
        ASSERT_FALSE(EventNames().isEmpty());
        EXPECT_EQ(EventNames().last(), QStringLiteral("BlocklyMeasurementRenamed"));
        EXPECT_EQ(Payload(EventNames().size() - 1).value("MeasurementName").toString(), name);
        ExpectEveryScriptRaised();
        mHost->ClearCalls();
        const QString forms[] = { SenseAndControlTool::BuildSensorText(*sensor, false),
            SenseAndControlTool::BuildOutputText(*output, kiwet, true, false),
            SenseAndControlTool::BuildInterfaceText(*kiwet, true, false),
            SenseAndControlTool::BuildAccessoryText(*cart, 2),
            SenseAndControlTool::BuildMeasurementText(*typed),
            QStringLiteral("names:") + SenseAndControlTool::BuildStringListText({ name, name }) };
        for (const QString& form : forms)
            mTool->RaisePageEvent(mView, QStringLiteral("Echo"), form);
        ExpectEveryScriptRaised();
        ASSERT_EQ(EventNames().size(), 6);
        EXPECT_EQ(Payload(0).value("SensorName").toString(), name);
        EXPECT_EQ(Payload(1).value("outputName").toString(), name);
        EXPECT_TRUE(Payload(2)
                        .value("interfaceName")
                        .toString()
                        .endsWith(QStringLiteral("(") + name + QLatin1Char(')')));
        EXPECT_TRUE(Payload(3)
                        .value("accessoryName")
                        .toString()
                        .endsWith(QStringLiteral("(") + name + QLatin1Char(')')));
        EXPECT_EQ(Payload(4).value("MeasurementName").toString(), name);
        EXPECT_EQ(Payload(4).value("DataSetList").toArray().last().toObject().value("DataSetName").toString(),
            QString(name).replace(QLatin1Char(' '), QChar(0x00A0)) + QChar(0x00A0));
        EXPECT_EQ(Payload(5).value("names").toArray(), QJsonArray({ name, name }));

        // The invalid-measurement text carries its own braces.
        const QJSValue invalid = mHost->Engine().evaluate(QStringLiteral("(")
            + SenseAndControlTool::BuildInvalidMeasurementText(dataSet, { name, QStringLiteral("b") })
            + QLatin1Char(')'));
        ASSERT_FALSE(invalid.isError());
        EXPECT_EQ(invalid.property(QStringLiteral("blockIds")).property(0).toString(), name);

        // The description answered to a request.
        mHost->ClearCalls();
        mTool->sendMessage(QStringLiteral(R"({"method":0,"id":"h"})"));
        ASSERT_EQ(mHost->Replies().size(), 1);
        const QJsonObject hardware = mHost->Replies().first().value("result").toObject();
        EXPECT_EQ(
            hardware.value("sensors").toArray().first().toObject().value("SensorName").toString(), name);
        EXPECT_EQ(
            hardware.value("outputs").toArray().first().toObject().value("outputName").toString(), name);
    }
}

TEST_F(SenseAndControlToolEventsTest, UndoRedoAndImportRenamesAreRaisedForTheBlocks)
{
    mTool->RaiseImportRenames();
    EXPECT_TRUE(EventNames().isEmpty());
    mTool->RaisePageUndo();
    mTool->RaisePageRedo();
    mTool->OnHardwareMatcherRename(QStringLiteral("old \"one\""), QStringLiteral("new"));
    mTool->OnHardwareMatcherRename(QStringLiteral("b"), QStringLiteral("c"));
    mTool->RaiseImportRenames();
    ExpectEvents({ "BlocklyTriggerUndo", "BlocklyTriggerRedo", "BlocklyImportRename" });
    EXPECT_TRUE(Payload(0).isEmpty());
    EXPECT_EQ(Payload(2),
        QJsonObject({ { "OldNames", QJsonArray({ "old \"one\"", "b" }) },
            { "NewNames", QJsonArray({ "new", "c" }) } }));
    EXPECT_TRUE(mHost->Events().first().startsWith(mView.toString() + QLatin1Char('|')));
}

TEST_F(SenseAndControlToolEventsTest, AZeroedSensorOffersItsMeasurementsUntilItsZeroIsCleared)
{
    RecordingInterface* bench = AddBench(QStringLiteral("B"));
    OrvikSensor* force = Plug(bench, ForceSensor, 0);
    OrvikSensor* temperature = Plug(bench, TemperatureSensor, 1);
    ZData::IDataSource* source = SourceOf(force);
    ASSERT_TRUE(force && temperature && source);
    mHost->ClearCalls();
    ASSERT_TRUE(temperature->Zero());
    EXPECT_TRUE(EventNames().isEmpty());

    ASSERT_TRUE(force->Zero());
    ExpectEvents({ "BlocklyZeroedSensorAdded", "BlocklyMeasurementAdded" });
    EXPECT_EQ(Payload(0).value("SensorUUID").toString(), force->GetEUID().toString());
    EXPECT_EQ(Payload(0).value("CanZero").toInt(), 1);
    EXPECT_EQ(Payload(1).value("MeasurementEUID").toString(), source->GetEUID().toString());
    // Zeroed once is zeroed: a second zero tells nothing new.
    mHost->ClearCalls();
    ASSERT_TRUE(force->Zero());
    EXPECT_TRUE(EventNames().isEmpty());

    // A measurement that blocks still use stays.
    source->IncrementUseCount();
    source->IncrementUseCount();
    mHost->ClearCalls();
    ASSERT_TRUE(force->Unzero());
    ExpectEvents({ "BlocklyZeroedSensorRemoved" });
    source->DecrementUseCount();
    ASSERT_TRUE(force->Zero());
    mHost->ClearCalls();
    ASSERT_TRUE(force->Unzero());
    ExpectEvents({ "BlocklyZeroedSensorRemoved", "BlocklyMeasurementRemoved" });
    EXPECT_FALSE(Payload(1).value("MeasurementHidden").toBool());

    // A hidden measurement is not offered.
    source->SetVisible(false);
    mHost->ClearCalls();
    ASSERT_TRUE(force->Zero());
    ExpectEvents({ "BlocklyZeroedSensorAdded" });
}

} // namespace
