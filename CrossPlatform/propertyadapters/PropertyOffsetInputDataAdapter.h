#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"

// The coordinate tool's commands in the property framework's menu: move the origin of the tool's
// input data to the selected point along x, y or both, and show or hide the alignment delta tool.
// It holds no model object; the commands reach the tool's manager as signals, and the manager decides
// what is undoable. Main thread.
class PropertyOffsetInputDataAdapter : public PropertyAdapter
{
    Q_OBJECT
    Q_PROPERTY(ZCommand OffsetInputDataOriginX READ GetCommand NOTIFY SignalOffsetDataOriginX)
    Q_PROPERTY(ZCommand OffsetInputDataOriginY READ GetCommand NOTIFY SignalOffsetDataOriginY)
    Q_PROPERTY(ZCommand OffsetInputDataOrigin READ GetCommand NOTIFY SignalOffsetDataOrigin)
    Q_PROPERTY(bool ShowAlignmentDelta READ GetShowAlignmentDelta WRITE SetShowAlignmentDelta)

public:
    PropertyOffsetInputDataAdapter();

    ZCommand GetCommand() const { return ZCommand(); }
    bool GetShowAlignmentDelta() const { return mShowAlignmentDelta; }
    // Announced on every write, an unchanged value too: the manager shows the tool again.
    void SetShowAlignmentDelta(bool show);

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

signals:
    void SignalShowAlignmentDeltaTool(bool show);
    void SignalOffsetDataOriginX();
    void SignalOffsetDataOriginY();
    void SignalOffsetDataOrigin();

private:
    bool mShowAlignmentDelta = false;
};
