#include "_OrvikDataCommonLib/CrossPlatform/repository/SurrogateTimeSync.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

SurrogateTimeSync::SurrogateTimeSync()
{
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->AddTimeSync(this);
}

SurrogateTimeSync::~SurrogateTimeSync()
{
    // Unregistered before its events go, so that the data timer never follows a destroyed sync.
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->RemoveTimeSync(this);
}
