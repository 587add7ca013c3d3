#pragma once
#include "CrossPlatform/workbook/WorkbookPageTool.h"

class MeltTempWidget;
class QDomElement;
namespace Korvel {
class IKorvel;
class SensorEventArgs;
} // namespace Korvel

// The melting-temperature apparatus page tool. Shared by every page and owned by the page tool manager;
// the palette of the shown page adopts it. It shows the heating-profile panel while the hub knows an
// apparatus, else a label that says it is not available, and carries the panel in the manager's section
// "MeltTemp". Main thread only.
class MeltTempTool : public WorkbookPageTool
{
    Q_OBJECT

public:
    explicit MeltTempTool(QWidget* parent = nullptr);
    ~MeltTempTool() override;

    void InitializeFrame() override;
    // The manager's reset while the experiment closes: the camera is let go.
    void ResetTool() override { ResetCamera(); }
    void ResetCamera();
    // A workspace is made: an empty profile, the panel hidden until an apparatus appears.
    void OnWorkspaceCreated();
    // The workspace closed.
    void DropWorkspaceTies() { OnWorkspaceCreated(); }
    // Installs the default profile the first time the panel is shown.
    void ActivateTool();

    void Save(QDomElement& element);
    void Load(QDomElement& element);

    MeltTempWidget* GetWidget() const { return mWidget; }
    QLabel* GetDisabledLabel() const { return mDisabledLabel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnApparatusAdded(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void OnApparatusRemoved(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void ShowWidget(bool shown);

    MeltTempWidget* mWidget = nullptr;
    QLabel* mDisabledLabel = nullptr;
};
