#pragma once
#include "CrossPlatform/outputs/KobriCartOutputTool.h"

// The page tool of the motion cart's motor (its output value is a power) accessory outputs. Main thread only.
class KobriMotorTool : public KobriCartOutputTool
{
    Q_OBJECT

public:
    static constexpr int OutputType = 12;
    static constexpr int Accessory = 4;

    explicit KobriMotorTool(QWidget* parent = nullptr);
    ~KobriMotorTool() override;

    bool SupportsOutputType(int type) const override { return type == OutputType; }
    int AccessoryKind() const override { return Accessory; }
    QString TitleText() const override;
    QString NoOutputText() const override;
    QString UndoText() const override;
    QString ElementName() const override;
    QString InstanceElementName() const override;
    QWidget* CreatePanelWidget(Korvel::IOutput* output) override;
};
