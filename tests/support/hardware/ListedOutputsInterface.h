#pragma once
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "tests/support/hardware/ScriptedInterface.h"

// A scripted interface that lists the outputs of its output channels and takes their settings, so an
// output added with AddOutputChannel can be switched on without a device.
class ListedOutputsInterface : public ScriptedInterface
{
public:
    explicit ListedOutputsInterface(int type)
        : ScriptedInterface(type)
    {
        AcceptOutputs(true);
    }

    QVector<Korvel::IOutput*> GetOutputs() override
    {
        QVector<Korvel::IOutput*> outputs;
        for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
            if (Korvel::IOutput* output = channel->GetOutput())
                outputs.append(output);
        }
        return outputs;
    }
};
