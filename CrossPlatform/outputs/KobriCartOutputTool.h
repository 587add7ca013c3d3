#pragma once
#include "CrossPlatform/workbook/WorkbookPageOutputTool.h"
#include "framework/core/xml/ISavable.h"

class OrvikHardware;
class QLabel;
class QVBoxLayout;
namespace Korvel {
class IKorvel;
class InterfaceEventArgs;
class InterfaceRemovedEventArgs;
class OutputChangedEventArgs;
class OutputQueryEventArgs;
} // namespace Korvel

// The page tool of one kind of the motion cart's powered accessories: one collapsible panel per
// accessory output of its kind, kept in step with the hub. A detached accessory marks its panel; a
// panel that holds user changes keeps the output object and, should it go all the same, waits on the
// placeholder output for an output with the same identifier. Saved with the page. Each page's tool
// palette makes one fan and one motor tool; the subclasses give the kind's constants and panel.
// Main thread only.
class KobriCartOutputTool : public WorkbookPageOutputTool, public ISavable
{
    Q_OBJECT

public:
    ~KobriCartOutputTool() override;

    void InitializeFrame() override;
    void AttachEvents() override;
    void DetachEvents() override;
    void ResetTool() override;
    void AddOutput(Korvel::IOutput* output) override;
    void RemoveOutput(Korvel::IOutput* output, bool keepHidden) override;
    void CreateOutputWidget(Korvel::IOutput* output, const QUuid& id, const QString& title) override;
    bool IsSupportedOutputType(int type) override { return SupportsOutputType(type); }
    // The cart panels always carry the interface's name.
    bool NeedsQualifiedTitle(int) override { return true; }
    void GetSectionTitle(QString& title, Korvel::IOutput* output) override { title = OutputTitle(output); }
    Korvel::IOutput* GetPlaceholderOutput() override;

    virtual bool SupportsOutputType(int) const { return false; }
    virtual int AccessoryKind() const { return 0; }
    virtual QString TitleText() const = 0;
    virtual QString NoOutputText() const = 0;
    virtual QString UndoText() const = 0;
    virtual QString ElementName() const = 0;
    virtual QString InstanceElementName() const = 0;
    // The kind's panel for the output: an IOutputToolWidget that saves itself (ISavable).
    virtual QWidget* CreatePanelWidget(Korvel::IOutput* output) = 0;

    void AddConnectedOutputs();
    // The panel made for the output under the map key id, titled so.
    IOutputToolWidget* CreateOutputPanel(Korvel::IOutput* output, const QUuid& id, const QString& title);
    static QString OutputTitle(Korvel::IOutput* output);
    // Opens the collapsed panel of the id, by a user's toggle (an undo step) or quietly; false when
    // there is none or it is open.
    bool OpenPanel(const QUuid& id, bool toggle);
    void CopySettingsFrom(KobriCartOutputTool* other);
    // For the output's panel, or every panel when null.
    void NotifyGenerationEnded(Korvel::IOutput* output);
    void StopOutputs(Korvel::IOutput* output);

    QLabel* GetNoOutputLabel() const { return mNoOutputLabel; }
    int GetPanelCount() const { return mControllers.size(); }

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

public slots:
    void SlotButtonToggled(bool toggled);

protected:
    explicit KobriCartOutputTool(QWidget* parent);
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowNoOutputLabelWhenNoneVisible();
    void SetPanelAvailable(Korvel::IOutput* output, bool available);
    void ForEachPanel(Korvel::IOutput* output, void (*step)(QWidget& panel));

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
};
