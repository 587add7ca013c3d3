#pragma once
#include "CrossPlatform/workbook/WorkbookPageOutputTool.h"
#include "framework/core/xml/ISavable.h"

class OrvikHardware;
class QLabel;
class QVBoxLayout;
class SignalGeneratorSettings;
class SignalGeneratorWidget;
class OutputResourceToolWidget;
namespace Korvel {
class IKorvel;
class InterfaceEventArgs;
class InterfaceRemovedEventArgs;
class OutputChangedEventArgs;
class OutputQueryEventArgs;
} // namespace Korvel

// The signal generator page tool of one page: a collapsible panel per signal generator output of the
// connected hardware, kept in step with the hub, saved with the page, and kept hidden on the placeholder
// output while it holds the user's changes after its output went. Each page's tool palette makes one.
// Main thread only.
class SignalGeneratorTool : public WorkbookPageOutputTool, public ISavable
{
    Q_OBJECT

public:
    // The output type whose panels carry the interface's name when there are several.
    static constexpr int QualifiedOutputType = 9;

    explicit SignalGeneratorTool(QWidget* parent = nullptr);
    ~SignalGeneratorTool() override;

    // Output catalog group 1.
    static bool IsSignalGeneratorOutputType(int type);

    void ResetTool() override;
    void InitializeFrame() override;
    void AttachEvents() override;
    void DetachEvents() override;
    void AddOutput(Korvel::IOutput* output) override;
    void RemoveOutput(Korvel::IOutput* output, bool keepHidden) override;
    void CreateOutputWidget(Korvel::IOutput* output, const QUuid& id, const QString& title) override;
    bool IsSupportedOutputType(int type) override { return IsSignalGeneratorOutputType(type); }
    bool NeedsQualifiedTitle(int type) override;
    void GetSectionTitle(QString& title, Korvel::IOutput* output) override;
    Korvel::IOutput* GetPlaceholderOutput() override;

    // The panel made for the output under the map key id.
    IOutputToolWidget* CreateOutputPanel(Korvel::IOutput* output, const QUuid& id);
    QString OutputTitle(Korvel::IOutput* output);
    bool ContainsPanel(OutputResourceToolWidget* panel) const;
    bool HasPanelButton(ZToolButtonController* button) const;
    SignalGeneratorWidget* FindGeneratorPanel(const QUuid& id) const;
    QLabel* GetNoOutputLabel() const { return mNoOutputLabel; }

    // False when this page has no panel for the output (the record stays as it was).
    bool GetOutputSettings(Korvel::IOutput* output, SignalGeneratorSettings& settings) const;
    bool ApplyOutputSettings(Korvel::IOutput* output, const SignalGeneratorSettings& settings);
    void CopySettingsFrom(SignalGeneratorTool* other);
    // For the output's panel, or every panel when null.
    void NotifyGenerationEnded(Korvel::IOutput* output);
    void StopOutputs(Korvel::IOutput* output);

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

public slots:
    void SlotButtonToggled(bool toggled);

private:
    void AddConnectedOutputs();
    // The one output of the type among the panels' outputs, else null.
    Korvel::IOutput* FindSoleOutputOfType(int type) const;
    void ShowNoOutputLabelWhenNoneVisible();
    void ForEachPanel(Korvel::IOutput* output, void (SignalGeneratorWidget::*step)());
    void SetPanelAvailable(Korvel::IOutput* output, bool available);
    // Makes the hidden placeholder panel of a file's settings whose output is absent.
    SignalGeneratorWidget* CreatePlaceholderPanel(const QUuid& id, const QString& title);

    template <class Tool> friend void SwitchOutputToolHubEvents(OrvikHardware&, Tool*, bool);
    void OnOutputAdded(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args);
    void OnOutputRemoved(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args);
    void OnOutputConnected(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args);
    void OnOutputDisconnected(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args);
    void OnInterfaceAdded(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void OnInterfaceRemoved(Korvel::IKorvel& hub, Korvel::InterfaceRemovedEventArgs& args);
    void OnInterfaceConnected(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void OnInterfaceDisconnected(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void OnOutputQuery(Korvel::IKorvel& hub, Korvel::OutputQueryEventArgs& args);

    QLabel* mNoOutputLabel = nullptr;
    QVBoxLayout* mPanelLayout = nullptr;
    bool mSubscribed = false;
    // Not counted while it is being removed: its interface may still list it.
    Korvel::IOutput* mLeavingOutput = nullptr;
};
