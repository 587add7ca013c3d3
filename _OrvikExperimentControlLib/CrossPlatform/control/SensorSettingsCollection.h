#pragma once

#include "framework/core/xml/ISavable.h"

#include <QMap>
#include <QString>
#include <QUuid>

namespace ExperimentControls {
class ISensorSettings;

// The settings of the sensors of one experiment settings entry, by the sensor's unique id. The
// collection owns its values, but only Clear deletes them; a copy shares the pointers and serves
// for iterating while the collection changes. Owned by its settings entry; main thread only.
class SensorSettingsCollection : public QMap<QUuid, ISensorSettings*>, public ISavable
{
public:
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    // The debug texts of the entries in key order, one a line.
    virtual QString ToDebugString();
    void Clear();
};
} // namespace ExperimentControls
