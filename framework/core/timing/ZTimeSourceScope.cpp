#include "framework/core/timing/ZTimeSourceScope.h"

#include "framework/core/timing/ZTimeSource.h"

ZTimeSourceScope::ZTimeSourceScope(ITimeSource& source)
    : mInstalled(ZTimeSource::Install(source, mPrevious))
{
}

ZTimeSourceScope::~ZTimeSourceScope()
{
    if (mInstalled)
        ZTimeSource::Restore(mPrevious);
}
