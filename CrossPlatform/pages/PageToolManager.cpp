#include "CrossPlatform/pages/PageToolManager.h"

#include "CrossPlatform/timers/DigitalTimerTool.h"

PageToolManager* PageToolManager::sInstance = nullptr;

PageToolManager::~PageToolManager() = default;

void PageToolManager::Create()
{
    if (!sInstance)
        sInstance = new PageToolManager;
}

PageToolManager* PageToolManager::Instance()
{
    return sInstance;
}

void PageToolManager::Destroy()
{
    PageToolManager* manager = sInstance;
    sInstance = nullptr;
    delete manager;
}

DigitalTimerTool* PageToolManager::GetDigitalTimerTool()
{
    if (!mDigitalTimerTool)
        mDigitalTimerTool = std::make_unique<DigitalTimerTool>();
    return mDigitalTimerTool.get();
}

ExperimentDataView* PageToolManager::GetExperimentDataView()
{
    return nullptr;
}

void PageToolManager::AttachCalibrationTool(QWidget*, bool)
{
}

void PageToolManager::OnExperimentOpened()
{
}

void PageToolManager::OnExperimentLoaded()
{
}

void PageToolManager::Save(QDomElement&)
{
}

void PageToolManager::Load(QDomElement&)
{
}
