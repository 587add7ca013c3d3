#include "framework/core/ui/ZUserAskerScope.h"

#include "framework/core/ui/IUserAsker.h"

ZUserAskerScope::ZUserAskerScope(IUserAsker& asker)
    : mPrevious(IUserAsker::Install(&asker))
{
}

ZUserAskerScope::~ZUserAskerScope()
{
    IUserAsker::Install(mPrevious);
}
