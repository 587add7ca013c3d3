#pragma once
#include "CrossPlatform/hardwaresetup/SensorWidgetBase.h"

#include <QUuid>

namespace Korvel {
class IOutput;
class OutputChangedEventArgs;
}

// The row of a cart's fan or motor output: icon, name, greyed while the output is absent, and a
// go-to button that (like a double click) opens the output's page tool on it. It keeps the output's
// identity, not the output. Main thread.
class OutputWidget : public SensorWidgetBase
{
    Q_OBJECT

public:
    // The output must not be null.
    OutputWidget(Korvel::IOutput* output, QWidget* parent);
    ~OutputWidget() override;

    const QUuid& GetOutputEUID() const { return mOutputEUID; }
    // The tool palette index that controls an output of the type; -1 when none does.
    static int ToolIndexOf(int outputType);

public slots:
    void SlotGoToButtonPressed();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnActivated(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args);
    void OnDeactivated(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args);

    QUuid mOutputEUID;
    int mOutputType = 0;
};
