#include "_OrvikDataCommonLib/CrossPlatform/repository/SurrogateTimeSync.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

SurrogateTimeSync::SurrogateTimeSync(ZDataRepository& repository)
    : mRepository(repository)
{
    mRepository.AddTimeSync(this);
}

SurrogateTimeSync::~SurrogateTimeSync()
{
    // Unregistered before its events go, so that the data timer never follows a destroyed sync. The
    // repository that made it, not the instance: a repository being destroyed is no longer that.
    mRepository.RemoveTimeSync(this);
}
