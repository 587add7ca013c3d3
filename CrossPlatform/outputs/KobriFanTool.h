#pragma once
#include "CrossPlatform/outputs/KobriCartOutputTool.h"

// The page tool of the motion cart's fan (its output value is a thrust) accessory outputs. Main thread only.
class KobriFanTool : public KobriCartOutputTool
{
    Q_OBJECT

public:
    static constexpr int OutputType = 7;
    static constexpr int Accessory = 1;

    explicit KobriFanTool(QWidget* parent = nullptr);
    ~KobriFanTool() override;

    bool SupportsOutputType(int type) const override { return type == OutputType; }
    int AccessoryKind() const override { return Accessory; }
    QString TitleText() const override;
    QString NoOutputText() const override;
    QString UndoText() const override;
    QString ElementName() const override;
    QString InstanceElementName() const override;
    QWidget* CreatePanelWidget(Korvel::IOutput* output) override;
};
