#pragma once
#include "CrossPlatform/workbook/WorkbookPageTool.h"

class GeigerCounterWidget;
class QDomElement;
namespace Korvel {
class IKorvel;
class SensorEventArgs;
} // namespace Korvel

// The Geiger counter page tool. Shared by every page and owned by the page tool manager; the palette of
// the shown page adopts it. It shows its counter panel while the hub knows a counter, else a label that
// says it is not available, and carries the counters' settings in the manager's section "GMCounter".
// Main thread only.
class GeigerCounterTool : public WorkbookPageTool
{
    Q_OBJECT

public:
    explicit GeigerCounterTool(QWidget* parent = nullptr);
    ~GeigerCounterTool() override;

    void InitializeFrame() override;
    void ResetTool() override;
    // Forgets the counters' settings.
    void ClearSettings();
    // A workspace is made: back to profile 0 with the panel hidden until a counter appears.
    void OnWorkspaceCreated();
    // The workspace closed.
    void DropWorkspaceTies() { OnWorkspaceCreated(); }

    void Save(QDomElement& element);
    void Load(QDomElement& element);

    GeigerCounterWidget* GetWidget() const { return mWidget; }
    QLabel* GetDisabledLabel() const { return mDisabledLabel; }

private:
    void OnSensorAdded(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void OnSensorRemoved(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void ShowWidget(bool shown);

    GeigerCounterWidget* mWidget = nullptr;
    QLabel* mDisabledLabel = nullptr;
};
