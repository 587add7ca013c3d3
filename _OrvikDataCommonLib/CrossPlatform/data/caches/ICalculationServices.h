#pragma once

#include <QUuid>
#include <QtGlobal>

namespace ZCalcParserLib {
class ICalculationManager;
}

namespace ZCalculationSupport {
class IUserCurveFitExpressionService;

// What the repository and the curve fits ask of the calculator engine: its manager, the sources an
// import in progress knows of, and the user fit functions. Registered with the repository by the
// calculation manager. Main thread only.
class ICalculationServices
{
public:
    virtual ~ICalculationServices() = default;

    virtual ZCalcParserLib::ICalculationManager* GetCalculationManager() = 0;
    // The first importer that knows the source answers; false when none does.
    virtual bool FindImportedDataSource(
        const QUuid& sourceId, qint32& sourceType, qint32& runCount, bool& flag)
        = 0;
    virtual bool IsImportedDataSource(const QUuid& sourceId) = 0;
    virtual IUserCurveFitExpressionService* GetUserCurveFitExpressionService() = 0;
};
}
