/*
 * Turns a successor's id into a type-changing event raised on the source being replaced, with type
 * and token read from the successor found in the repository. Without a repository it returns
 * quietly, as for an unknown id.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCommonCalculationHolder.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

void AnnounceSuccessorSource(ZDataSource& source, const QUuid& successor, bool flag)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* found = repository ? repository->GetDataSource(successor) : nullptr;
    if (!found)
        return;
    ZData::ZDataSourceTypeChangingArgs args(found->GetSourceType(), found->GetDataToken(), flag ? 1 : 0);
    source.FireTypeChanging(args);
}
