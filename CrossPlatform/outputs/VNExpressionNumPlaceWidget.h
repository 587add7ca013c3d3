#pragma once
#include "CrossPlatform/outputs/INumberValueOwner.h"
#include "CrossPlatform/outputs/VNExpressionWidget.h"

class ZNumberPlaceUnitEditor;

// An output parameter whose value is a number in a number-place editor, or an expression.
class VNExpressionNumPlaceWidget : public VNExpressionWidget, public INumberValueOwner
{
    Q_OBJECT

public:
    VNExpressionNumPlaceWidget(const QString& nameSpace, int parameterId, QWidget* parent);
    ~VNExpressionNumPlaceWidget() override;

    // The number-place editor of the widget at (row, column) over columnSpan columns, in the first unit
    // and, when it differs or the factor is not 1, the second at factor times the first; null when none
    // could be made.
    static ZNumberPlaceUnitEditor* CreateValueEditor(VNExpressionNumPlaceWidget* numberWidget,
        QWidget* parent, QGridLayout* layout, int row, int column, int columnSpan, const QString& firstUnit,
        const QString& secondUnit, double factor);

    void UseExpression(const QUuid& id, bool flag, bool startMonitor) override;
    void SetExpressionState(bool on, bool flag, bool startMonitor) override;
    void ShowExpressionControls(bool on) override;
    QToolButton* CreateCalcChooserButton(QWidget* parent, QGridLayout* layout, int row, int column,
        const QString& iconName, const char* toggleSlot, const char* newSlot,
        const QString& toolTip) override;

    // INumberValueOwner
    void SetFixedValueInUse(int, bool) override { }

    ZNumberPlaceUnitEditor* GetValueEditor() const { return mValueEditor; }

protected:
    ZNumberPlaceUnitEditor* mValueEditor = nullptr;
};
