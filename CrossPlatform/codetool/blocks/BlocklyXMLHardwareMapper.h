#pragma once
#include "hardware/manager/ZHardwareMapper.h"

// The hardware a block program refers to, keyed by EUID, as the export collects it. Holds plain
// references to objects the hardware manager owns. Main thread.
class BlocklyXMLHardwareMapper : public ZHardwareMapper
{
public:
    BlocklyXMLHardwareMapper() = default;
    ~BlocklyXMLHardwareMapper() override;

    // Each stores the object under its EUID (an entry already there stays unless replace) and then
    // its owners under theirs, unless those are present; a null object is ignored.
    void AddSensor(Korvel::ISensor* sensor, bool replace);
    void AddMeasurement(Korvel::IMeasurement* measurement, bool replace);
    void AddOutput(Korvel::IOutput* output, bool replace);
    // False for an EUID the matcher never marked.
    bool GetMark(const QUuid& savedEuid) const { return GetSubstituted().value(savedEuid, false); }
};
