#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QMap>
#include <QSet>
#include <QUuid>

// The calculation services as an import in progress answers them: the sources it knows of (type,
// data-set count, whether their data sets follow runs) and the measurements it holds back. Registered
// with the repository while it lives; no manager and no user fit functions.
class ImportingCalculationServices : public ZCalculationSupport::ICalculationServices
{
public:
    struct KnownSource
    {
        qint32 mType = 0;
        qint32 mDataSetCount = 0;
        bool mTracksRuns = false;
    };

    ImportingCalculationServices()
    {
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->SetCalculationServices(this);
    }
    ~ImportingCalculationServices() override
    {
        ZDataRepository* repository = ZDataRepository::Instance();
        if (repository && repository->GetCalculationServices() == this)
            repository->ClearCalculationServices();
    }
    ImportingCalculationServices(const ImportingCalculationServices&) = delete;
    ImportingCalculationServices& operator=(const ImportingCalculationServices&) = delete;

    ZCalcParserLib::ICalculationManager* GetCalculationManager() override { return nullptr; }
    bool FindImportedDataSource(
        const QUuid& sourceId, qint32& sourceType, qint32& runCount, bool& flag) override
    {
        const auto found = known.find(sourceId);
        if (found == known.end())
            return false;
        sourceType = found->mType;
        runCount = found->mDataSetCount;
        flag = found->mTracksRuns;
        return true;
    }
    bool IsImportedDataSource(const QUuid& sourceId) override { return heldBack.contains(sourceId); }
    ZCalculationSupport::IUserCurveFitExpressionService* GetUserCurveFitExpressionService() override
    {
        return nullptr;
    }

    QMap<QUuid, KnownSource> known;
    QSet<QUuid> heldBack;
};
