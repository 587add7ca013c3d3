#pragma once
#include "tests/CrossPlatform/propertyadapters/commands/SensorCommandsFixture.h"

#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/SensorPropertyAdapterManager.h"
#include "framework/core/ui/ZUserAskerScope.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QBuffer>
#include <QStringList>

// The property names an adapter announces with UpdateProperty, in order.
class Announcements
{
public:
    explicit Announcements(PropertyAdapter& adapter)
    {
        QObject::connect(&adapter, &PropertyAdapter::UpdateProperty, &mContext,
            [this](QObject*, const char* name, bool) { mNames << QString::fromLatin1(name); });
    }
    QStringList Take() { return std::exchange(mNames, {}); }

private:
    QObject mContext;
    QStringList mNames;
};

// The sensor commands' hub over the starter catalog with three more sensors: 9301, whose first
// constant has presets with a custom entry (value 7 matches none of them) and whose second has two
// presets without one (value 2 matches the second); 9302, a plain probe; 9303, with two data measurements;
// and 33002, the expansion-port accessory. Boxes go to the scripted asker. The adapter cache is cleared
// afterwards.
class SensorAdapters : public SensorCommands
{
protected:
    static constexpr int PresetSensor = 9301;
    static constexpr int PlainSensor = 9302;
    // Two data measurements, Left and Right.
    static constexpr int TwinSensor = 9303;
    static constexpr int ExpansionSensor = 33002;
    // The first expansion-port digital input of the universal interface.
    static constexpr int FirstDigitalInput = 27;

    void SetUp() override
    {
        SensorCommands::SetUp();
        if (HasFatalFailure())
            return;
        QFile starter(QCoreApplication::applicationDirPath() + QStringLiteral("/datasheets.xml"));
        ASSERT_TRUE(starter.open(QIODevice::ReadOnly));
        QByteArray text = starter.readAll();
        const int end = text.lastIndexOf("</Sensors>");
        ASSERT_GT(end, 0);
        text.insert(end, R"(
    <Sensor ID="9301" Name="Preset probe" Model="PP-1" DefaultRate="10Hz" MaxRate="50Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawAnalog" DataSize="2" Internal="1" UnitType="V"/>
      <Measurement ID="1" Name="Signal" Type="LinearConv" Inputs="0" Params="1,0" MeasType="Voltage" UnitType="V" Visible="1"/>
      <Measurement ID="2" Name="Factor" Type="Constant" Value="7" Values="Low:1.5:High:2.5:Twin:2.5:Custom:0" HasCustom="1" Visible="1"/>
      <Measurement ID="3" Name="Offset" Type="Constant" Value="2" Values="One:1:Two:2" Visible="1"/>
    </Sensor>
    <Sensor ID="9302" Name="Plain probe" Model="PL-1" DefaultRate="10Hz" MaxRate="50Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawAnalog" DataSize="2" Internal="1" UnitType="V"/>
      <Measurement ID="1" Name="Signal" Type="LinearConv" Inputs="0" Params="1,0" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="9303" Name="Twin probe" Model="TW-1" DefaultRate="10Hz" MaxRate="50Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawAnalog" DataSize="2" Internal="1" UnitType="V"/>
      <Measurement ID="1" Name="Left" Type="LinearConv" Inputs="0" Params="1,0" MeasType="Voltage" UnitType="V" Visible="1"/>
      <Measurement ID="2" Name="Right" Type="LinearConv" Inputs="0" Params="2,0" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="33002" Name="Port accessory" Model="PA-1" DefaultRate="10Hz" MaxRate="50Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" UnitType="V"/>
      <Measurement ID="1" Name="State" Type="LinearConv" Inputs="0" Params="1,0" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
)");
        QBuffer buffer(&text);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
        ASSERT_TRUE(ZHWResourceInfo::Instance().BuildStringMaps(QStringLiteral("enu")));
        mAskerScope = std::make_unique<ZUserAskerScope>(mAsker);
    }
    void TearDown() override
    {
        SensorPropertyAdapterManager::ClearAllAdapters();
        mAskerScope.reset();
        SensorCommands::TearDown();
    }

    OrvikSensor* AddToUniversal(int channel, int sensorId)
    {
        return mUniversal->AddSensorToChannel(UniversalChannel(channel), sensorId, false);
    }
    static SensorPropertyAdapterManager& Cache() { return *SensorPropertyAdapterManager::Instance(); }
    static QString Text(int id) { return ZResourceManager::GetString(id); }
    // One attribute of the adapter's metadata for the property; empty when it is not set.
    template <typename Adapter>
    static QString Meta(Adapter& adapter, const char* property, const char* attribute)
    {
        const QString name = QString::fromLatin1(property);
        return ZMetaDataAttributes::Read(name, adapter.GetMetaData(name))
            .Value(QString::fromLatin1(attribute));
    }

    ScriptedAsker mAsker;
    std::unique_ptr<ZUserAskerScope> mAskerScope;
};
