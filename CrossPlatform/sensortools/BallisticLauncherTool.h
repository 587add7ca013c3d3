#pragma once
#include "CrossPlatform/workbook/WorkbookPageAccessoryTool.h"
#include "framework/core/xml/ISavable.h"

class BallisticLauncherWidget;
class QLabel;
class QVBoxLayout;

// The page tool of the carts' ballistic launchers: one collapsible panel per cart that carries one,
// each setting its cart's trigger and firing it. The trigger dropper tool is the same tool for the
// dropper accessory. Held by each page's tool palette. Main thread only.
class BallisticLauncherTool : public WorkbookPageAccessoryTool, public ISavable
{
    Q_OBJECT

public:
    static constexpr int LauncherKind = 2;
    static constexpr int DropperKind = 5;

    BallisticLauncherTool();
    ~BallisticLauncherTool() override;

    void ResetTool() override { }
    void InitializeFrame() override;
    void CreateAccessoryWidget(Korvel::IInterface* hardware, const QString& title) override;
    bool IsSupportedAccessoryType(int type) override { return type == mAccessoryKind; }
    bool RetitlesOnRevival() override { return true; }
    void GetSectionTitle(QString& title, Korvel::IInterface* hardware) override;
    int GetAccessoryType() override { return mAccessoryKind; }
    void OnRecordingModeChanged(ExperimentControls::IExperimentControl& sender,
        ExperimentControls::ZExperimentControlEventArgs& args) override;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    // Takes over the settings of the other tool's panels of the same carts; nothing is sent or recorded.
    virtual void CopySettingsFrom(BallisticLauncherTool& other);
    virtual QString ExpandUndoText() const;
    // Opens the panel of the interface: through an undo step when toggle is set. False when there is
    // no such panel or it is open already.
    bool OpenPanel(const QUuid& id, bool toggle);
    void SetPanelsLocked(bool locked);
    BallisticLauncherWidget* FindPanel(const QUuid& id);
    QLabel* GetNoAccessoryLabel() const { return mNoAccessoryLabel; }

public slots:
    void SlotButtonToggled(bool toggled);

protected:
    explicit BallisticLauncherTool(int accessoryKind);

private:
    bool IsDropper() const { return mAccessoryKind == DropperKind; }
    QString ElementName() const;
    QString InstanceName() const;
    // The panel of the interface found again, or made for a connected one; null otherwise.

    const int mAccessoryKind;
    QVBoxLayout* mPanelLayout = nullptr;
    QLabel* mNoAccessoryLabel = nullptr;
};
