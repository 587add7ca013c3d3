/*
 * Holds the one installed factory, null until Install is called, and the default curve fit makers.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/IRendererAdapterFactory.h"

#include <QObject>

namespace {
IRendererAdapterFactory* gRendererAdapterFactory = nullptr;
}

void IRendererAdapterFactory::Install(IRendererAdapterFactory* factory)
{
    // The earlier factory is dropped without being deleted.
    gRendererAdapterFactory = factory;
}

IRendererAdapterFactory* IRendererAdapterFactory::Installed()
{
    return gRendererAdapterFactory;
}

std::unique_ptr<QObject> IRendererAdapterFactory::MakeCurveFitFormatAdapter(
    ICurveFitControls*, int, const QString&)
{
    // Factories without an override return this, so callers must handle null.
    return nullptr;
}

std::unique_ptr<QObject> IRendererAdapterFactory::MakeCurveFitFormatBoxAdapter(
    ICurveFitControls*, const QColor&)
{
    return nullptr;
}
