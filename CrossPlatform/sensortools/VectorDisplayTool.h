#pragma once
#include "CrossPlatform/workbook/WorkbookPageAccessoryTool.h"
#include "framework/core/xml/ISavable.h"

class QLabel;
class QVBoxLayout;
class VectorDisplayWidget;
namespace Korvel {
class SensorEventArgs;
}

// The page tool of the carts' vector displays: one collapsible panel per cart that carries one, each
// choosing what its display shows. The code tool's hand-over does not concern it. Held by each page's
// tool palette. Main thread only.
class VectorDisplayTool : public WorkbookPageAccessoryTool, public ISavable
{
    Q_OBJECT

public:
    static constexpr int AccessoryKind = 3;

    VectorDisplayTool();
    ~VectorDisplayTool() override;

    void ResetTool() override { }
    void InitializeFrame() override;
    void AttachEvents() override;
    void DetachEvents() override;
    void SetCodeControlled(bool, bool) override { }
    void OnRecordingModeChanged(
        ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs&) override
    {
    }
    void CreateAccessoryWidget(Korvel::IInterface* hardware, const QString& title) override;
    bool IsSupportedAccessoryType(int type) override { return type == AccessoryKind; }
    bool RetitlesOnRevival() override { return true; }
    void GetSectionTitle(QString& title, Korvel::IInterface* hardware) override;
    int GetAccessoryType() override { return AccessoryKind; }

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    void CopySettingsFrom(VectorDisplayTool& other);
    bool OpenPanel(const QUuid& id, bool toggle);
    VectorDisplayWidget* FindPanel(const QUuid& id);
    QLabel* GetNoAccessoryLabel() const { return mNoAccessoryLabel; }

    void OnSensorAdded(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);

public slots:
    void SlotButtonToggled(bool toggled);

private:
    QVBoxLayout* mPanelLayout = nullptr;
    QLabel* mNoAccessoryLabel = nullptr;
};
