/*
 * Adapts the shared cart output panel to the motor by overriding its texts, command and owner
 * numbers and saved attribute names; it adds no state of its own.
 */
#pragma once
#include "CrossPlatform/outputs/KobriCartOutputWidget.h"

// The panel of a cart's motor: its value is the power. Main thread only.
class KobriMotorWidget : public KobriCartOutputWidget
{
    Q_OBJECT

public:
    KobriMotorWidget(WorkbookPageTool* tool, Korvel::IOutput* output, QWidget* parent = nullptr);
    ~KobriMotorWidget() override;

    QString PanelTitleText() const override;
    QString ValueLabelText() const override;
    QString ValueUnitText() const override;
    QString ValueToolTipText() const override;
    QString ExpressionBaseName() const override { return QStringLiteral("KMPowerExp"); }
    int ExpandCommandId() const override { return 90; }
    int ValueCommandId() const override { return 91; }
    int OwnerKind() const override { return 12; }
    // The base class's Save and Load both use this name and the two after it, so changing one
    // would lose that setting from pages already saved.
    QString ValueAttribute() const override { return QStringLiteral("Power"); }
    QString FlagAttribute() const override { return QStringLiteral("UsePowerExp"); }
    QString IdAttribute() const override { return QStringLiteral("PowerExpId"); }
};
