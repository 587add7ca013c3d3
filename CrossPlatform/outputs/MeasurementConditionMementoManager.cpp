/*
 * Keeps a stack of deleted measurement choices and gives the newest back when the repository
 * reports its data source undeleted. The handler is attached for the object's lifetime, from
 * constructor to destructor.
 */
#include "CrossPlatform/outputs/MeasurementConditionMementoManager.h"

#include "CrossPlatform/outputs/IMeasurementConditionMementoHandler.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDebug>

MeasurementConditionMementoManager::MeasurementConditionMementoManager()
{
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->DataSourceUndeleted.AddHandler(
            ZTwoArgDelegate(this, &MeasurementConditionMementoManager::OnDataSourceUndeleted));
    else
        qWarning() << "MeasurementConditionMementoManager : no repository, deleted measurements stay cleared";
}

MeasurementConditionMementoManager::~MeasurementConditionMementoManager()
{
    // The repository is asked for again, since it may have gone before this object.
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->DataSourceUndeleted.RemoveHandler(
            ZTwoArgDelegate(this, &MeasurementConditionMementoManager::OnDataSourceUndeleted));
}

void MeasurementConditionMementoManager::Push(const MeasurementConditionMemento& memento)
{
    mMementos.push_back(memento);
}

void MeasurementConditionMementoManager::OnDataSourceUndeleted(
    ZData::IRepository&, ZData::ZDataSourceUndeletedEventArgs& args)
{
    // With A and then B pushed, the return of A is ignored while B is still on top.
    if (mMementos.empty() || !args.mSource || mMementos.back().mMeasurement != args.mSource->GetEUID())
        return;
    // Copied before the pop, which destroys the stored one; the handler may also push while it
    // runs.
    const MeasurementConditionMemento memento = mMementos.back();
    mMementos.pop_back();
    if (memento.mHandler)
        memento.mHandler->RestoreMeasurementCondition(memento);
}
