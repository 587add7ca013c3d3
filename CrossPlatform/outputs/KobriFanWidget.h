/*
 * Adapts the shared cart output panel to the fan by overriding its texts, command and owner
 * numbers and saved attribute names; it adds no state of its own.
 */
#pragma once
#include "CrossPlatform/outputs/KobriCartOutputWidget.h"

// The panel of a cart's fan: its value is the thrust. Main thread only.
class KobriFanWidget : public KobriCartOutputWidget
{
    Q_OBJECT

public:
    KobriFanWidget(WorkbookPageTool* tool, Korvel::IOutput* output, QWidget* parent = nullptr);
    ~KobriFanWidget() override;

    QString PanelTitleText() const override;
    QString ValueLabelText() const override;
    QString ValueUnitText() const override;
    QString ValueToolTipText() const override;
    QString ExpressionBaseName() const override { return QStringLiteral("KFThrustExp"); }
    int ExpandCommandId() const override { return 75; }
    int ValueCommandId() const override { return 76; }
    int OwnerKind() const override { return 8; }
    // The base class's Save and Load both use this name and the two after it, so changing one
    // would lose that setting from pages already saved.
    QString ValueAttribute() const override { return QStringLiteral("Thrust"); }
    QString FlagAttribute() const override { return QStringLiteral("UseThrustExp"); }
    QString IdAttribute() const override { return QStringLiteral("ThrustExpId"); }
};
