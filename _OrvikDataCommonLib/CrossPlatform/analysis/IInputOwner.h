#pragma once

#include <QList>
#include <QUuid>

class ZDataInput;
class ZDataToken;

namespace ZData {
class IIndependentMeasurement;
class ZDataChangedEventArgs;
class ZDataSetAddedEventArgs;
class ZDataSetDeletedEventArgs;
class ZDataSetSingletonValueChangedEventArgs;
class ZDataSourceDeletedEventArgs;
class ZDataSourceTypeChangingArgs;
class ZDataStatsEventArgs;
class ZDataTypeChangedEventArgs;
class ZErrorOptionsChangedEventArgs;
class ZIndependentVariableTypeChangedEventArgs;
class ZInputNumberFormatterChangedEventArgs;
class ZUnitChangedEventArgs;
} // namespace ZData

// What a bundle input calls on the bundle that owns it: the events of the input's source, measurement,
// data set and chain, each with the input first, and three questions. The owner decides what the input
// does about a new or deleted run or a deleted source.
// Threading: called on the owner's thread, from the input's event handlers and operations.
class IInputOwner
{
public:
    virtual void OnInputDataSetAdded(ZDataInput& input, ZData::ZDataSetAddedEventArgs& args) = 0;
    virtual void OnInputDataSetDeleted(ZDataInput& input, ZData::ZDataSetDeletedEventArgs& args) = 0;
    virtual void OnInputUnitChanged(ZDataInput& input, ZData::ZUnitChangedEventArgs& args) = 0;
    virtual void OnInputDataSourceDeleted(ZDataInput& input, ZData::ZDataSourceDeletedEventArgs& args) = 0;
    virtual void OnInputDataSourceTypeChanging(ZDataInput& input, ZData::ZDataSourceTypeChangingArgs& args)
        = 0;
    virtual void OnInputDataChanged(ZDataInput& input, ZData::ZDataChangedEventArgs& args) = 0;
    virtual void OnInputSegmentStarted(ZDataInput& input) = 0;
    virtual void OnInputSegmentFinished(ZDataInput& input) = 0;
    virtual void OnInputDataTypeChanged(ZDataInput& input, ZData::ZDataTypeChangedEventArgs& args) = 0;
    virtual void OnInputStatisticsChanged(ZDataInput& input, ZData::ZDataStatsEventArgs& args) = 0;
    virtual void OnInputNumberFormatterChanged(
        ZDataInput& input, ZData::ZInputNumberFormatterChangedEventArgs& args)
        = 0;
    virtual void OnInputSingletonValueChanged(
        ZDataInput& input, ZData::ZDataSetSingletonValueChangedEventArgs& args)
        = 0;
    virtual void OnInputIndependentVariableTypeChanged(
        ZDataInput& input, ZData::ZIndependentVariableTypeChangedEventArgs& args)
        = 0;
    virtual void OnInputErrorOptionsChanged(ZDataInput& input, ZData::ZErrorOptionsChangedEventArgs& args)
        = 0;
    // Replaces the list with the owner's independent sources (time, index) that follow its inputs.
    virtual void GetIndependentSources(QList<ZData::IIndependentMeasurement*>& sources) = 0;
    virtual bool IsAlignmentComplete() = 0;
    // The data set that the input's error input of the side reads for a token that names none.
    virtual QUuid ResolveInputDataSetId(int inputIndex, int side, const ZDataToken& token) = 0;
    virtual ~IInputOwner() = default;
};
