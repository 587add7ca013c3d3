#pragma once
#include "CrossPlatform/outputs/IOutputModeOwner.h"
#include "CrossPlatform/outputs/VNExpressionWidget.h"

#include <QButtonGroup>
#include <QCheckBox>

// An output parameter whose value is a mode: two exclusive buttons (group id 1 on, 0 off) and an
// automatic box, or an expression. Modes: 0 and 1 as the buttons, 5 and 6 the same with the box
// checked, 3 following the expression.
class VNExpressionModeWidget : public VNExpressionWidget, public IOutputModeOwner
{
    Q_OBJECT

public:
    VNExpressionModeWidget(const QString& nameSpace, int parameterId, QWidget* parent);
    ~VNExpressionModeWidget() override;

    // In row of the grid: the on button (column 0), the off button (2) and the automatic box (3); the
    // group becomes exclusive with off checked, and the widget's buttons and box.
    static void CreateModeControls(VNExpressionModeWidget* modeWidget, QWidget* parent,
        QButtonGroup* buttonGroup, QGridLayout* layout, int row);

    void UseExpression(const QUuid& id, bool flag, bool startMonitor) override;
    void SetExpressionState(bool on, bool flag, bool startMonitor) override;
    void ShowExpressionControls(bool on) override;
    QToolButton* CreateCalcChooserButton(QWidget* parent, QGridLayout* layout, int row, int column,
        const QString& iconName, const char* toggleSlot, const char* newSlot,
        const QString& toolTip) override;
    // False when no button has the mode's id; the box is set either way.
    virtual bool SetModeButtons(int mode);
    int GetMode() const;

    // IOutputModeOwner
    bool ApplyMode(int, int) override { return false; }
    bool SetAutoMode(bool, int) override { return false; }
    void ApplyParameterMode(int, int, int) override { }
    void ExpressionStateChanged(bool, int) override { }
    QString GetModeName() override { return QString(); }

    QButtonGroup* GetModeButtons() const { return mModeButtons; }
    QCheckBox* GetAutoCheckBox() const { return mAutoCheckBox; }

private:
    QPointer<QButtonGroup> mModeButtons;
    QPointer<QCheckBox> mAutoCheckBox;
};
