#include "CrossPlatform/calibration/CalibrationDisplayContainer.h"

#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <QGraphicsView>
#include <QVBoxLayout>

namespace {
constexpr int CalibrateToolMode = 2;
}

CalibrationDisplayContainer::CalibrationDisplayContainer(QWidget* page)
    : QFrame(page)
{
    setObjectName(QStringLiteral("CalibrationDisplayContainer"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    mView = new QGraphicsView(this);
    mView->setObjectName(QStringLiteral("CalibrationDisplayView"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mView);
    hide();

    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!control->HasSettings(GetSettingsPageId()))
        control->CreateSettings(GetSettingsPageId(), false);
    if (ExperimentControls::IExperimentSettings* settings = control->GetSettings(GetSettingsPageId()))
        settings->SetToolMode(CalibrateToolMode);
}

CalibrationDisplayContainer::~CalibrationDisplayContainer()
{
    ZViewSceneTransformer::Detach(mView, this);
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (control->GetActiveSettingsId() == GetSettingsPageId())
        control->SetActiveSettings(0);
    if (control->HasSettings(GetSettingsPageId()))
        control->DeleteSettings(GetSettingsPageId(), false);
}

void CalibrationDisplayContainer::AttachTransformer()
{
    ZViewSceneTransformer::Attach(mView, this);
}

void CalibrationDisplayContainer::SlotToolPaletteResized(const QSize&)
{
    PageToolManager* manager = PageToolManager::Instance();
    if (manager)
        PlaceCalibrationContainer(this, manager->GetActivePage());
}

void PlaceCalibrationContainer(CalibrationDisplayContainer* container, QWidget* page)
{
    PageToolManager* manager = PageToolManager::Instance();
    if (!container || !page || !manager)
        return;
    container->setGeometry(manager->GetCalibrationDisplayRect(page));
    container->show();
}
