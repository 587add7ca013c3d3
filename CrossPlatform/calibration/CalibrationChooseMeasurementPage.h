#pragma once
#include "CrossPlatform/calibration/CalibrationWizardPage.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QUuid>

class QAction;
class QMenu;
class QPushButton;

namespace ZData {
class IRepository;
class ZDataSourceGenericTypeUnitChangedArgs;
} // namespace ZData

// Page 0: one button whose menu lists what can be calibrated (the sensors' quantities, the constants
// sources, the instruments and the stress-strain apparatus); the action chosen sets the model's choice.
// A data source whose quantity changes rebuilds the menu and may start the pass again.
class CalibrationChooseMeasurementPage : public CalibrationWizardPage, public ZEventHandlerHost
{
    Q_OBJECT

public:
    CalibrationChooseMeasurementPage(ZNonModalWizard* wizard, CalibrationHelper* helper);
    ~CalibrationChooseMeasurementPage() override;

    void InitializePage() override;
    bool IsComplete() const override;
    int NextId() const override;

    bool SelectInstrument(const QUuid& instrument);
    void RefreshMenu(int genericId);

    QPushButton* GetButton() const { return mButton; }
    QMenu* GetMenu() const { return mMenu; }

public slots:
    void OnMeasurementMenuTriggered(QAction* action);

private:
    struct Built
    {
        bool mFound = false;
        QAction* mPreferred = nullptr;
        QAction* mFirstInstrument = nullptr;
    };
    Built BuildMenu(int wantedId);
    void OnGenericTypeUnitChanged(
        ZData::IRepository& repository, ZData::ZDataSourceGenericTypeUnitChangedArgs& arguments);

    QMenu* mMenu = nullptr;
    QPushButton* mButton = nullptr;
};
