#pragma once
#include "CrossPlatform/outputs/SignalGeneratorSettings.h"
#include "CrossPlatform/workbook/PaletteHeldTool.h"

#include <QHash>
#include <QUuid>

// The signal generator page tool, held by each page's tool palette. Least form: its panel comes with its own
// subsystem; until then it keeps its saved "SignalGenerator" children and, per output, the settings the
// hardware set-up carries over between interfaces. Main thread only.
class SignalGeneratorTool : public PaletteHeldTool
{
    Q_OBJECT

public:
    SignalGeneratorTool();
    ~SignalGeneratorTool() override;

    // False (and the settings untouched) when this page has no generator for the output.
    bool GetSettings(Korvel::IOutput* output, SignalGeneratorSettings& settings) const;
    void SetSettings(Korvel::IOutput* output, const SignalGeneratorSettings& settings);

private:
    QHash<QUuid, SignalGeneratorSettings> mSettings;
};
