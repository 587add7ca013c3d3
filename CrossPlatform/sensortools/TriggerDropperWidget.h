#pragma once
#include "CrossPlatform/sensortools/BallisticLauncherWidget.h"

// The panel of one cart's trigger dropper: the launcher's panel under its own owner kind and saved names.
class TriggerDropperWidget : public BallisticLauncherWidget
{
    Q_OBJECT

public:
    using BallisticLauncherWidget::BallisticLauncherWidget;

    int GetOwnerKind() const override { return 15; }

protected:
    QString AttributePrefix() const override { return QStringLiteral("TriggerDropper"); }
};
