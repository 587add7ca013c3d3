#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SensorSettingsCollection.h"
#include "framework/constants/LabelTemplates.h"
#include "framework/core/language/ZResourceManager.h"

#include "tests/support/QtPrinters.h"

#include <QBuffer>
#include <QMenu>
#include <QToolButton>

namespace {

// Beside the catalog's probes: the two halves of a twin device (2501, 2502), a cart sensor of group
// 30, kinds of fixed rate (groups 16 and 13) and a photogate timer.
constexpr int TwinLeft = 2501;
constexpr int TwinRight = 2502;
constexpr int CartSensor = 9205;
constexpr int GateSensor = 9206;
constexpr int CounterSensor = 9207;
constexpr int PhotogateTimer = 9208;

QByteArray SensorEntry(int id, const char* name, const char* extra)
{
    return QStringLiteral(R"(<Sensor ID="%1" Name="%2" DefaultRate="10Hz" MaxRate="1000Hz" MinRate="3600s" %3>
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" MeasType="Voltage" UnitType="V"/>
      <Measurement ID="1" Name="Volts" Type="LinearConv" Inputs="0" Params="2,1" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
)")
        .arg(id)
        .arg(QLatin1String(name), QLatin1String(extra))
        .toUtf8();
}

bool LoadRateTargetCatalog()
{
    QByteArray text = SamplingCatalog::Text();
    text.replace("</SensorGroups>",
        R"(<Group ID="30" SensorIDs="9205"/><Group ID="16" SensorIDs="9206"/><Group ID="13" SensorIDs="9207"/></SensorGroups>)");
    QByteArray sensors = SensorEntry(TwinLeft, "Pair", "") + SensorEntry(TwinRight, "Pair", "")
        + SensorEntry(CartSensor, "Cart", "") + SensorEntry(GateSensor, "Gate", "")
        + SensorEntry(CounterSensor, "Counter", "")
        + SensorEntry(PhotogateTimer, "Timer", R"(IsPhotogateTimer="1")");
    text.replace("</Sensors>", sensors + "</Sensors>");
    QBuffer buffer;
    buffer.setData(text);
    return ZDatasheetCatalog::Instance().LoadFrom(buffer);
}

// A workbook page's control bar over the probe on interface "A" of the real hub; the tests add
// sensors and open the rate-target menu as the bar does.
class RateTargetBarTest : public HubRecordingFixture, protected WorkbookHarness
{
protected:
    void SetUp() override
    {
        HubRecordingFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(Start());
        // The join templates as the program fills them from its texts.
        ValueUnitTemplate = ZResourceManager::GetString(10155);
        ValueUnitTemplateAlternate = ZResourceManager::GetString(10154);
        ValueUnitTemplateCompact = ZResourceManager::GetString(42201);
        mBar = Book().GetPage(0)->GetControlBar();
        ASSERT_NE(mBar, nullptr);
        mMenu = mBar->GetButton(7)->menu();
        ASSERT_NE(mMenu, nullptr);
        // The page's settings came after the probe, so they are told of it as a new page's are.
        ASSERT_TRUE(mControl->GetActiveSettings()->AddSensor(mProbe->GetEUID()));
    }
    void TearDown() override
    {
        ValueUnitTemplate.clear();
        ValueUnitTemplateAlternate.clear();
        ValueUnitTemplateCompact.clear();
        Stop();
        HubRecordingFixture::TearDown();
    }
    bool LoadCatalog() override { return LoadRateTargetCatalog(); }

    OrvikSensor* Place(RecordingInterface* iface, int sensorId, int channel)
    {
        OrvikSensor* sensor = iface->PlaceSensor(sensorId, channel);
        EXPECT_NE(sensor, nullptr) << sensorId;
        if (sensor != nullptr)
            sensor->Announce();
        return sensor;
    }
    RecordingInterface* SecondInterface()
    {
        RecordingInterface* iface = AddInterface(QStringLiteral("B"), 4);
        iface->SetConnected(true);
        EXPECT_TRUE(iface->BuildChannels(SamplingCatalog::InterfaceId));
        return iface;
    }
    // The menu as it opens: "-" for a separator, a disabled entry in brackets.
    QStringList Open()
    {
        emit mMenu->aboutToShow();
        QStringList lines;
        for (QAction* action : mMenu->actions()) {
            if (action->isSeparator())
                lines << QStringLiteral("-");
            else if (action->isEnabled())
                lines << action->text();
            else
                lines << QLatin1Char('[') + action->text() + QLatin1Char(']');
        }
        return lines;
    }
    // The texts of the sensors' entries as the menu opens.
    QStringList Names()
    {
        emit mMenu->aboutToShow();
        QStringList names;
        for (QAction* action : mMenu->actions()) {
            if (!action->isSeparator()
                && action != mBar->GetViewModelAction(ExperimentControlViewModel::CommonSampleRate))
                names << action->text();
        }
        return names;
    }
    QAction* Entry(const QString& text) const
    {
        for (QAction* action : mMenu->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
    ViewModelAction* Target() const
    {
        return mBar->GetViewModelAction(ExperimentControlViewModel::SamplingRateTarget);
    }
    QString All() const
    {
        return mBar->GetViewModelAction(ExperimentControlViewModel::CommonSampleRate)->text();
    }

    PageControlBar* mBar = nullptr;
    QMenu* mMenu = nullptr;
};

TEST_F(RateTargetBarTest, ReopeningListsEachSensorOnceAfterAllSensorsAndDisablesTheTarget)
{
    OrvikSensor* tenth = Place(mInterface, SamplingCatalog::TenHertzDefaultSensor, 1);
    ASSERT_NE(tenth, nullptr);
    const QStringList onProbe
        = { All(), QStringLiteral("-"), QStringLiteral("[Probe]"), QStringLiteral("Tenth") };
    EXPECT_EQ(Open(), onProbe);
    EXPECT_EQ(Open(), onProbe);
    EXPECT_EQ(Target()->text(), QStringLiteral("Probe"));

    // The common rate through its own entry: the selector takes its text.
    Entry(All())->trigger();
    EXPECT_TRUE(QUuid(Target()->GetTag().toString()).isNull());
    EXPECT_EQ(Target()->text(), All());
    EXPECT_EQ(mBar->GetButton(7)->text(), All());
    const QStringList common = { QStringLiteral("[%1]").arg(All()), QStringLiteral("-"),
        QStringLiteral("Probe"), QStringLiteral("Tenth") };
    EXPECT_EQ(Open(), common);

    QAction* entry = Entry(QStringLiteral("Tenth"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isCheckable());
    entry->trigger();
    EXPECT_EQ(Target()->GetTag().toString(), tenth->GetEUID().toString());
    EXPECT_EQ(Target()->text(), QStringLiteral("Tenth"));
    EXPECT_EQ(mBar->GetButton(7)->text(), QStringLiteral("Tenth"));
    EXPECT_EQ(Open(),
        QStringList({ All(), QStringLiteral("-"), QStringLiteral("Probe"), QStringLiteral("[Tenth]") }));
}

TEST_F(RateTargetBarTest, WithoutACommonRateTheMenuStartsWithTheFirstSensor)
{
    ASSERT_FALSE(mControl->GetActiveSettings()->CanUseCommonSamplingRate());
    const QStringList lines = Open();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_FALSE(lines.contains(QStringLiteral("-")));
    EXPECT_NE(lines.first(), All());
    EXPECT_TRUE(lines.first().contains(QStringLiteral("Probe")));
}

// Only sensors whose own rate can be chosen are offered.
TEST_F(RateTargetBarTest, SensorsOfFixedRateCartsTimersAndTurnedOffOnesAreNotListed)
{
    const struct
    {
        const char* mName;
        int mSensorId;
        bool mTurnOff;
        bool mListed;
    } rows[] = {
        { "an ordinary probe", SamplingCatalog::TenHertzDefaultSensor, false, true },
        { "a cart sensor (group 30)", CartSensor, false, false },
        { "a gate of fixed rate (group 16)", GateSensor, false, false },
        { "a counter of fixed rate (group 13)", CounterSensor, false, false },
        { "a photogate timer", PhotogateTimer, false, false },
        { "a probe turned off", SamplingCatalog::TenHertzDefaultSensor, true, false },
    };
    RecordingInterface* second = SecondInterface();
    RecordingInterface* const places[] = { mInterface, mInterface, mInterface, second, second, second };
    const int channels[] = { 1, 2, 3, 0, 1, 2 };
    QVector<OrvikSensor*> placed;
    for (int i = 0; i < 6; ++i) {
        OrvikSensor* sensor = Place(places[i], rows[i].mSensorId, channels[i]);
        ASSERT_NE(sensor, nullptr) << rows[i].mName;
        if (rows[i].mTurnOff)
            sensor->SetEnabled(false);
        placed << sensor;
    }
    Open();
    QStringList tags;
    for (QAction* action : mMenu->actions()) {
        if (auto* entry = qobject_cast<ViewModelAction*>(action))
            tags << entry->GetTag().toString();
    }
    EXPECT_TRUE(tags.contains(mProbe->GetEUID().toString()));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tags.contains(placed[i]->GetEUID().toString()), rows[i].mListed) << rows[i].mName;
}

// Sensors of one kind carry their channel; the halves of a twin device join it compactly and, once
// they sit on two interfaces, the interface's name as well.
TEST_F(RateTargetBarTest, SensorsOfOneKindAreToldApartByChannelAndTwinHalvesByInterface)
{
    OrvikSensor* twin = Place(mInterface, SamplingCatalog::SlowSensor, 1);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(Names(), QStringList({ QStringLiteral("Probe Bench P1"), QStringLiteral("Probe Bench P2") }));

    // A sub-typed interface presents itself as one channel, which is bracketed.
    mInterface->SetSubType(3);
    EXPECT_EQ(Names(), QStringList({ QStringLiteral("Probe (Bench)"), QStringLiteral("Probe (Bench)") }));
    mInterface->SetSubType(0);

    Place(mInterface, TwinLeft, 2);
    Place(mInterface, TwinRight, 3);
    EXPECT_EQ(
        Names().mid(2), QStringList({ QStringLiteral("PairBench P3"), QStringLiteral("PairBench P4") }));

    // One half more on another interface: every half names its interface.
    RecordingInterface* second = SecondInterface();
    Place(second, TwinLeft, 0);
    EXPECT_EQ(Names().mid(2),
        QStringList({ QStringLiteral("PairBench P3 (Bench)"), QStringLiteral("PairBench P4 (Bench)"),
            QStringLiteral("PairBench P1 (Bench)") }));
}

// The target chosen in the menu keeps a new name on the selector at once and through the next
// refresh, as plain text however long or marked up.
TEST_F(RateTargetBarTest, ARenamedTargetShowsAtOnceAndSurvivesTheNextRefresh)
{
    Place(mInterface, SamplingCatalog::SlowSensor, 1);
    Open();
    Entry(All())->trigger();
    Open();
    QAction* probe = Entry(QStringLiteral("Probe Bench P1"));
    ASSERT_NE(probe, nullptr);
    probe->trigger();
    ASSERT_EQ(Target()->GetTag().toString(), mProbe->GetEUID().toString());

    const QString names[] = { QStringLiteral("Left <b>probe</b>"), QString(10000, QLatin1Char('v')) };
    for (const QString& name : names) {
        mProbe->SetName(name);
        const QString shown = name + QStringLiteral(" Bench P1");
        EXPECT_EQ(Target()->text(), shown);
        EXPECT_EQ(mBar->GetButton(7)->text(), shown);
        EXPECT_EQ(mBar->GetButton(7)->toolButtonStyle(), Qt::ToolButtonTextOnly);
        mBar->GetViewModel()->Refresh();
        EXPECT_EQ(Target()->text(), shown);
        EXPECT_TRUE(Open().contains(QLatin1Char('[') + shown + QLatin1Char(']')));
    }
}

} // namespace
