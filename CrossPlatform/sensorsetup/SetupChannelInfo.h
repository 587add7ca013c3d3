#pragma once
#include <QIcon>
#include <QPoint>
#include <QRect>
#include <QVector>
#include <QtGlobal>

class SetupInterfaceInfo;

namespace Korvel {
class IInterfaceChannel;
class ISensor;
class IVideoSensor;
} // namespace Korvel

// One port entry of an interface block of the hardware set-up: what occupies the port, the hardware
// behind it, the entry it hangs from and the geometry and icon the drawing shows it with. A plain
// record: copies share every pointer, and it owns none of what they name. Main thread only.
class SetupChannelInfo
{
public:
    // What occupies the port; the first that applies wins, in the order KindOf tests them.
    enum Kind : qint32 {
        NothingKind = 0,
        SensorKind = 1,
        AnalogAdapterKind = 2,
        MultiPortSensorKind = 3,
        UserTimerKind = 4,
        TimingSensorKind = 5,
        OutputKind = 6
    };
    static constexpr qint32 TimingSensorId = 21022;
    // The sensor id of the analog adapter; a port from which an analog pseudo-interface hangs shows it.
    static constexpr qint32 AnalogAdapterSensorId = 221;
    // The port type of the analog entry of a pseudo-interface.
    static constexpr qint32 AnalogPortType = 2;

    // What the drawing found on a port.
    struct PortContents
    {
        bool mHasSensor = false;
        qint32 mSensorId = 0;
        // Ports the sensor occupies.
        qint32 mSensorPortCount = 0;
        // An analog adapter, or an analog sensor behind one.
        bool mNeedsAnalogAdapter = false;
        // At least one user-built timer uses the channel.
        bool mHasUserTimers = false;
        bool mOutputEnabled = false;
    };
    static qint32 KindOf(const PortContents& port);
    // The entry of a video sensor in the computer's block, on the computer's channel at the sensor's
    // place: the sensor's catalog icon, always connected, in no block until the caller appends it.
    static SetupChannelInfo* MakeVideoSensorEntry(
        Korvel::IVideoSensor& sensor, Korvel::IInterfaceChannel* channel);

    // Every number 0, every pointer null, the flags false; the port and icon marks one pixel at the
    // origin (top 0: not placed yet), the number's place null.
    SetupChannelInfo();

    qint32 mKind = NothingKind;
    SetupInterfaceInfo* mInterfaceInfo = nullptr;
    Korvel::ISensor* mSensor = nullptr;
    Korvel::IVideoSensor* mVideoSensor = nullptr;
    // The entry of the port through which this one is reached (an adapter's port); null for the
    // interface's own ports.
    SetupChannelInfo* mParent = nullptr;
    qint32 mPortType = 0;
    qint32 mSensorId = 0;
    qint32 mProbeId = 0;
    qint32 mPortNumber = 0;
    bool mNoWarning = false;
    bool mSideIcon = false;
    // In picture coordinates.
    QPoint mCenter;
    qint32 mRadius = 0;
    // In the drawing's coordinates.
    QRect mPortRect;
    QRect mNumberRect;
    QRect mIconRect;
    QIcon mIcon;
    bool mConnected = false;
    // Entries of the same block, made after this one, at the same centre.
    QVector<SetupChannelInfo*> mStackedChannels;
    Korvel::IInterfaceChannel* mChannel = nullptr;
};
