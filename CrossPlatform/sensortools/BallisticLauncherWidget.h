#pragma once
#include "CrossPlatform/outputs/IBaseToolPaletteWidget.h"
#include "CrossPlatform/pages/VNFrame.h"
#include "CrossPlatform/sensortools/IAccessoryToolWidget.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QPointer>

class BallisticLauncherTool;
class QDomElement;
class QLabel;
class QMenu;
class QPushButton;
class ZNumberEdit;
class ZToolButton;

// The panel of one cart's launcher: the trigger mode (distance or time) with its value, and the fire
// button. Every change is an undo step; the interface keeps the trigger for the next start of
// sampling. Main thread only.
class BallisticLauncherWidget : public VNFrame,
                                public ZEventHandlerHost,
                                public IAccessoryToolWidget,
                                public IBaseToolPaletteWidget
{
    Q_OBJECT

public:
    static constexpr double DistanceLimit = 1000.0;
    static constexpr double TimeLimit = 60.0;

    BallisticLauncherWidget(BallisticLauncherTool* tool, Korvel::IInterface* hardware);
    ~BallisticLauncherWidget() override;

    QUuid GetOwnerId(int& kind) override;
    QUuid GetInterfaceID() const override;
    bool HasUserChanges() const override { return mChangeCount != 0; }
    void ShowWidget(bool show) override { setVisible(show); }
    void SetInterface(Korvel::IInterface* hardware, bool apply) override;
    void OnActivateToolWidget() override;
    void OnDeActivateToolWidget() override;
    void OnControlStateChanged(int oldState, int newState) override;

    virtual void SaveSettings(QDomElement& element);
    // Out-of-range values are pulled into the edit's range, a mode other than 0 to 2 reads 0.
    virtual void LoadSettings(const QDomElement& element);
    virtual int GetOwnerKind() const { return 10; }

    // Mode, type button, value range and text, unit label.
    void ApplyTriggerType(int mode);
    void SendTrigger();
    void Refresh();
    void SetLocked(bool locked);
    // The value of the mode as the edit shows it (0 in mode 0).
    QString ValueText() const;
    QString ModeText(int mode) const;

    int GetTriggerMode() const { return mTriggerMode; }
    double GetDistance() const { return mDistance; }
    double GetTime() const { return mTime; }
    void SetDistance(double distance) { mDistance = distance; }
    void SetTime(double time) { mTime = time; }
    void CopySettings(const BallisticLauncherWidget& other);
    void AddChange(int step) { mChangeCount += step; }
    int GetChangeCount() const { return mChangeCount; }
    Korvel::IInterface* GetInterface() const { return mInterface; }
    void ForgetTool() { mTool = nullptr; }

    ZToolButton* GetTypeButton() const { return mTypeButton; }
    QMenu* GetTypeMenu() const { return mTypeMenu; }
    ZNumberEdit* GetValueEdit() const { return mValueEdit; }
    QLabel* GetUnitLabel() const { return mUnitLabel; }
    QPushButton* GetFireButton() const { return mFireButton; }

public slots:
    void SlotOnTriggerTypeTriggered(QAction* action);
    void SlotOnTriggerValueEdited(const QString& text);
    void SlotOnTriggerASAP();

protected:
    // The saved attribute names: "<prefix>Mode", "<prefix>Distance", "<prefix>Time".
    virtual QString AttributePrefix() const { return QStringLiteral("BallisticLauncher"); }

private:
    void BuildControls();
    QString UnitText(int mode) const;

    int mTriggerMode = 1;
    double mDistance = 0.0;
    double mTime = 1.0;
    Korvel::IInterface* mInterface = nullptr;
    int mChangeCount = 0;
    BallisticLauncherTool* mTool = nullptr;

    QMenu* mTypeMenu = nullptr;
    ZToolButton* mTypeButton = nullptr;
    ZNumberEdit* mValueEdit = nullptr;
    QLabel* mUnitLabel = nullptr;
    QPushButton* mFireButton = nullptr;
};
