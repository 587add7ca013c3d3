#include "_OrvikGUILib/CrossPlatform/renderers/IRendererAdapterFactory.h"

namespace {
IRendererAdapterFactory* gRendererAdapterFactory = nullptr;
}

void IRendererAdapterFactory::Install(IRendererAdapterFactory* factory)
{
    gRendererAdapterFactory = factory;
}

IRendererAdapterFactory* IRendererAdapterFactory::Installed()
{
    return gRendererAdapterFactory;
}
