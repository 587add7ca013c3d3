/*
 * Keeps one process-wide pointer to the installed factory; a later installation replaces it, and
 * nothing here deletes the previous one.
 */
#include "CrossPlatform/movie/IVideoDisplayAdapterFactory.h"

namespace {
IVideoDisplayAdapterFactory* gVideoDisplayAdapterFactory = nullptr;
}

void IVideoDisplayAdapterFactory::Install(IVideoDisplayAdapterFactory* factory)
{
    gVideoDisplayAdapterFactory = factory;
}

IVideoDisplayAdapterFactory* IVideoDisplayAdapterFactory::Installed()
{
    return gVideoDisplayAdapterFactory;
}
