/*
 * Presents a port channel's digital output to the panel by passing reads and writes on to the
 * channel's output. Output() is asked anew at each call, so an output that appears or goes away is
 * noticed without the adapter being told. The channel pointer must stay valid while the adapter is
 * in use.
 */
#include "CrossPlatform/propertyadapters/sensors/PropertyExpansionPortDigitalOutputAdapter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/sensors/ChannelAssignment.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IOutput.h"

PropertyExpansionPortDigitalOutputAdapter::PropertyExpansionPortDigitalOutputAdapter(
    Korvel::IInterfaceChannel* channel)
    : mChannel(channel)
{
}

Korvel::IOutput* PropertyExpansionPortDigitalOutputAdapter::Output() const
{
    return mChannel ? mChannel->GetOutput() : nullptr;
}

QString PropertyExpansionPortDigitalOutputAdapter::GetSensorName()
{
    Korvel::IOutput* output = Output();
    return output ? output->GetName() : QString();
}

QString PropertyExpansionPortDigitalOutputAdapter::GetSensorID()
{
    // The id is the position among all the interface's channels, counted from 0, not the port
    // number: on the universal interface index 28 gives "28", while GetChannelAssignment shows
    // port 2.
    return Output() ? QString::number(ChannelAssignment::IndexOf(mChannel)) : QString();
}

void PropertyExpansionPortDigitalOutputAdapter::SetChannelName(const QString& name)
{
    if (Korvel::IOutput* output = Output())
        output->SetName(name);
}

QString PropertyExpansionPortDigitalOutputAdapter::GetChannelAssignment() const
{
    return Output() ? ChannelAssignment::Text(mChannel) : QString();
}

QString PropertyExpansionPortDigitalOutputAdapter::GetDigitalOutputVoltage() const
{
    Korvel::IOutput* output = Output();
    // One decimal, so 5 reads "5.0". Without an output the text is "0.0", whereas the name, id and
    // assignment are then empty.
    return QString::number(output ? output->GetDCVoltage() : 0.0, 'f', 1);
}

QString PropertyExpansionPortDigitalOutputAdapter::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    // Tests the channel, not the output, so the properties keep their names and help texts while
    // the channel has no output.
    if (!mChannel)
        return data.ToXml();
    data.SetFacing(1);
    data.SetLevel(7);
    if (propertyName == QLatin1String("ChannelName")) {
        data.SetDisplayName(ZResourceManager::GetString(16534));
        data.SetWhatsThis(ZResourceManager::GetString(16535));
    } else if (propertyName == QLatin1String("ChannelAssignment")) {
        data.SetDisplayName(ZResourceManager::GetString(16524));
        data.SetWhatsThis(ZResourceManager::GetString(16525));
        data.SetEnabled(false);
    } else if (propertyName == QLatin1String("DigitalOutputVoltage")) {
        data.SetDisplayName(ZResourceManager::GetString(16526));
        data.SetWhatsThis(ZResourceManager::GetString(16527));
        // The voltage is shown for reading only, like the assignment; the name stays enabled.
        data.SetEnabled(false);
    }
    return data.ToXml();
}
