/*
 * Gives each proxy a fresh unique id at construction, by which buttons and menu entries find it
 * again.
 */
#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysisObjectProxy.h"

#include "framework/core/factory/ZExperimentUIDManager.h"

ExperimentDataVideoAnalysisObjectProxy::ExperimentDataVideoAnalysisObjectProxy(
    ZData::IAnalysisObjectInfo* object)
    : QObject(nullptr)
    , mObject(object)
    , mEUID(ZExperimentUIDManager::Instance().CreateUID())
{
    // Queued connections need the pointer type registered by name; repeating the call for later
    // proxies changes nothing.
    qRegisterMetaType<ExperimentDataVideoAnalysisObjectProxy*>("ExperimentDataVideoAnalysisObjectProxy*");
}

ExperimentDataVideoAnalysisObjectProxy::~ExperimentDataVideoAnalysisObjectProxy() = default;
