#pragma once
#include "CrossPlatform/outputs/MeasurementConditionMemento.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <vector>

namespace ZData {
class IRepository;
class ZDataSourceUndeletedEventArgs;
} // namespace ZData

// The mementos of one condition widget, newest last. When the repository brings a deleted data source
// back and the newest memento chose it, the memento's handler gets the choice back and the memento
// goes; only the newest is compared, so deletions undone in reverse order restore in turn. Main thread.
class MeasurementConditionMementoManager : public ZEventHandlerHost
{
public:
    MeasurementConditionMementoManager();
    ~MeasurementConditionMementoManager() override;

    MeasurementConditionMementoManager(const MeasurementConditionMementoManager&) = delete;
    MeasurementConditionMementoManager& operator=(const MeasurementConditionMementoManager&) = delete;

    void Push(const MeasurementConditionMemento& memento);
    const std::vector<MeasurementConditionMemento>& GetMementos() const { return mMementos; }

private:
    void OnDataSourceUndeleted(ZData::IRepository& sender, ZData::ZDataSourceUndeletedEventArgs& args);

    std::vector<MeasurementConditionMemento> mMementos;
};
