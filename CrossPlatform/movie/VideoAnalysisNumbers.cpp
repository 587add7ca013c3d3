#include "CrossPlatform/movie/VideoAnalysisNumbers.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "framework/constants/VideoConstants.h"

namespace VideoAnalysisNumbers {

const QString& Namespace()
{
    return VideoFileNames::TrackedObjectNamespace;
}

void Keep(int number)
{
    const ZNumberedObjectID id(number, Namespace());
    if (!id.IsReleased())
        id.Release(true);
}

void Reclaim(int number)
{
    const ZNumberedObjectID id(number, Namespace());
    if (id.IsReleased())
        id.Reclaim();
}

void Free(int number)
{
    const ZNumberedObjectID id(number, Namespace());
    // A reserved number is in use again for the moment, so that the release frees it.
    if (id.IsReleased())
        id.Reclaim();
    id.Release(false);
}

} // namespace VideoAnalysisNumbers
