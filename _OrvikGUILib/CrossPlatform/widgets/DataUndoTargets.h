#pragma once
#include <QUuid>

class ZDataSet;
class ZDataToken;

namespace Korvel {
class ISensor;
class IVideoSensor;
} // namespace Korvel

namespace ZData {
class IDataMeasurement;
class IDataSource;
} // namespace ZData

// How the data undo commands find what they change again on each step: by identity through the
// current repository or hardware hub, so that a command whose object has gone (or is deleted for now) does
// nothing. Main thread only.
namespace DataUndoTargets {
ZData::IDataSource* FindSource(const QUuid& euid);
ZData::IDataMeasurement* FindMeasurement(const QUuid& euid);
// The data set a token names through its measurement.
ZDataSet* FindDataSet(const ZDataToken& token);
Korvel::ISensor* FindSensor(const QUuid& euid);
Korvel::IVideoSensor* FindVideoSensor(const QUuid& euid);
} // namespace DataUndoTargets
