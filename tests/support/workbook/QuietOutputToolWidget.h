#pragma once
#include "CrossPlatform/outputs/IOutputToolWidget.h"

// The expression, mode and owner operations of an output section that a test does not look at, done as
// nothing; a test section overrides what it records.
class QuietOutputToolWidget : public IOutputToolWidget
{
public:
    void GetOwnerId(QUuid& id, int& kind) const override
    {
        id = QUuid();
        kind = 0;
    }
    void SetOutputAvailable(bool) override { }
    void AddUserChange() override { }
    void RemoveUserChange() override { }
    void FocusFirstControl() override { }
    int GetOutputMode() const override { return 0; }
    void SetOutputMode(int, int, bool) override { }
    void SetSwitchExpressionUsed(bool, int) override { }
    void SetParameterValue(int, double, double) override { }
    void SetSubPanelExpanded(int, bool) override { }
    void ApplyExpressionValue(int, const ZDataValue&) override { }
    void SetExpressionId(int, const QUuid&) override { }
    void SetExpressionIdAndUpdate(int, const QUuid&, ZExpressionChangedEventArgs&) override { }
    void CheckValueMode(int, const QUuid&) override { }
    void OnSwitchExpressionValue(ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs&) override { }
    void SetUseFixedValue(int, bool) override { }
    void OnValueExpressionData(int, ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs&) override
    {
    }
    QString GetToolTitle() override { return QString(); }
};
