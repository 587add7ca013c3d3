#pragma once
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/timers/DigitalTimerTool.h"
#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/manager/events/SensorQueryEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/ScriptedInterface.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <QUndoCommand>

#include <gtest/gtest.h>

// Writes the hub's sensor-added and sensor-removed events as "Added id" and "Removed id", and may
// refuse every removal, as a repository does for sensors with data.
class SensorTraffic : public ZEventHandlerHost
{
public:
    explicit SensorTraffic(OrvikHardware& hub)
    {
        hub.OnSensorAdded.AddHandler(ZTwoArgDelegate(this, &SensorTraffic::OnAdded));
        hub.OnSensorRemoved.AddHandler(ZTwoArgDelegate(this, &SensorTraffic::OnRemoved));
        hub.OnSensorRemoveQuery.AddHandler(ZTwoArgDelegate(this, &SensorTraffic::OnRemoveQuery));
    }
    QStringList Take()
    {
        QStringList lines = mLines;
        mLines.clear();
        return lines;
    }
    void RefuseRemoval(bool refuse) { mRefuse = refuse; }

private:
    void OnAdded(Korvel::IKorvel&, Korvel::SensorEventArgs& a)
    {
        mLines.append(QStringLiteral("Added %1").arg(a.mSensor->GetSensorID()));
    }
    void OnRemoved(Korvel::IKorvel&, Korvel::SensorEventArgs& a)
    {
        mLines.append(QStringLiteral("Removed %1").arg(a.mSensor->GetSensorID()));
    }
    void OnRemoveQuery(Korvel::IKorvel&, Korvel::SensorQueryEventArgs& query)
    {
        if (mRefuse)
            query.mAllowed = false;
    }

    QStringList mLines;
    bool mRefuse = false;
};

// The hub over the starter catalog with a scripted sensor-bus interface (type 3, two ports) and a
// scripted universal interface (type 13) listed, the application's undo stack, the page tool manager
// and the English texts. Commands are pushed on the stack and stepped through it.
class SensorCommands : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        QFile texts(QCoreApplication::applicationDirPath() + QStringLiteral("/Strings/Velmarin_enu.txt"));
        ASSERT_TRUE(texts.open(QIODevice::ReadOnly)) << texts.fileName().toStdString();
        ASSERT_TRUE(ZResourceManager::LoadStrings(texts));
        mHub = &CreateHardware();
        mBus = new ScriptedInterface(3);
        mHub->AppendInterface(mBus);
        mUniversal = new ScriptedInterface(13);
        mHub->AppendInterface(mUniversal);
        mTraffic = std::make_unique<SensorTraffic>(*mHub);
        ZUndoStack::Initialize(true);
        PageToolManager::Create();
    }
    void TearDown() override
    {
        // The commands go before the hardware they name.
        mTimerSetupRestarts.reset();
        ZUndoStack::DestroyInstance();
        PageToolManager::Destroy();
        mTraffic.reset();
        StarterCatalogFixture::TearDown();
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }

    static ZUndoStack& Stack() { return *ZUndoStack::Instance(); }
    static void Push(QUndoCommand* command) { Stack().Push(command); }
    static void Undo() { Stack().Undo(); }
    static void Redo() { Stack().Redo(); }
    static OrvikInterfaceChannel* ChannelOf(OrvikInterface* iface, int position)
    {
        return iface->GetOrvikChannels().value(position);
    }
    OrvikInterfaceChannel* BusPort(int position) const { return ChannelOf(mBus, position); }
    OrvikInterfaceChannel* UniversalChannel(int position) const { return ChannelOf(mUniversal, position); }
    static OrvikSensor* SensorOn(OrvikInterfaceChannel* channel)
    {
        return channel ? channel->GetOrvikSensor() : nullptr;
    }
    static QUuid UuidOn(OrvikInterfaceChannel* channel)
    {
        OrvikSensor* sensor = SensorOn(channel);
        return sensor ? sensor->GetEUID() : QUuid();
    }
    TolvaneDigitalInterface* Adapters() const { return mHub->FindTolvaneDigitalInterface(); }
    OrvikInterfaceChannel* AdapterPort(int position) const
    {
        return Adapters() ? ChannelOf(Adapters(), position) : nullptr;
    }
    // The timer set-up made ready to take up an added timing sensor: a new pre-configured timer on
    // its start page. Whether it took one up since: it started over, re-reading the timers.
    void ReadyTimerSetup()
    {
        TimerSetupWizard* wizard = PageToolManager::Instance()->GetDigitalTimerTool()->GetWizard();
        wizard->OnCreateNewTimer();
        ASSERT_EQ(wizard->GetSetupHelper()->GetState(), TimerSetupState::NewPreconfigured);
        mTimerSetupRestarts = std::make_unique<QSignalSpy>(wizard, &ZNonModalWizard::currentIdChanged);
    }
    bool TimerSetupTookUpASensor() const { return mTimerSetupRestarts && !mTimerSetupRestarts->isEmpty(); }

    // Where the manager holds the sensor of the EUID: "interface type:position" for each channel that
    // holds it, "unconnected", "removed"; several places joined with "+", "nowhere" for none.
    QString Where(const QUuid& euid) const
    {
        if (euid.isNull())
            return QStringLiteral("nowhere");
        QStringList places;
        QVector<Korvel::IInterface*> interfaces = mHub->GetInterfaces();
        if (Adapters() && !interfaces.contains(Adapters()))
            interfaces.append(Adapters());
        for (Korvel::IInterface* face : interfaces) {
            auto* iface = dynamic_cast<OrvikInterface*>(face);
            for (int position = 0; iface && position < iface->GetOrvikChannels().size(); ++position) {
                if (UuidOn(ChannelOf(iface, position)) == euid)
                    places << QStringLiteral("%1:%2").arg(iface->GetType()).arg(position);
            }
        }
        for (Korvel::ISensor* sensor : mHub->GetUnconnectedSensors()) {
            if (sensor && sensor->GetEUID() == euid)
                places << QStringLiteral("unconnected");
        }
        if (mHub->FindRemovedSensor(euid))
            places << QStringLiteral("removed");
        return places.isEmpty() ? QStringLiteral("nowhere") : places.join(QLatin1Char('+'));
    }
    // The manager's sensors of the id (on channels or unconnected).
    int CountSensorsOfId(int sensorId) const
    {
        int count = 0;
        for (Korvel::ISensor* sensor : mHub->GetSensors())
            count += sensor->GetSensorID() == sensorId ? 1 : 0;
        return count;
    }

    OrvikHardware* mHub = nullptr;
    ScriptedInterface* mBus = nullptr;
    ScriptedInterface* mUniversal = nullptr;
    std::unique_ptr<SensorTraffic> mTraffic;
    std::unique_ptr<QSignalSpy> mTimerSetupRestarts;
};
