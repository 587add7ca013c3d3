#include "CrossPlatform/pages/PageToolManager.h"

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
