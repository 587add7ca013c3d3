/*
 * Builds the concrete property adapters and hands them out as plain QObjects, so callers need not
 * know their types. GetNumberFormat and SetNumberFormat take such an object back and find the
 * number-format adapter in it with qobject_cast. Ownership of each adapter passes to the caller.
 */
#include "CrossPlatform/propertyadapters/RendererAdapterFactory.h"

#include "CrossPlatform/propertyadapters/PropertyCurveFitFormatAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyCurveFitFormatBoxAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"

#include <QSignalBlocker>

RendererAdapterFactory& RendererAdapterFactory::Instance()
{
    // Built on the first call and kept until the program ends.
    static RendererAdapterFactory factory;
    return factory;
}

std::unique_ptr<QObject> RendererAdapterFactory::MakeRendererAdapter(
    ZDataRenderBasicProperties* properties, int kind, const QString& displayName)
{
    return std::make_unique<PropertyDataRendererAdapter>(properties, kind, displayName);
}

std::unique_ptr<QObject> RendererAdapterFactory::MakeNumberFormatAdapter(
    const QString& category, std::function<void(QObject* adapter)> changed)
{
    auto adapter = std::make_unique<PropertyNumberFormatterAdapter>();
    adapter->SetCategory(category);
    PropertyNumberFormatterAdapter* made = adapter.get();
    // The adapter is also the context of its own connection, so the connection ends with it and
    // the captured pointer cannot outlive it. The callback is tested before use because calling an
    // empty std::function throws.
    QObject::connect(made, &PropertyNumberFormatterAdapter::SignalNumberFormatterChanged, made,
        [made, changed = std::move(changed)] {
            if (changed)
                changed(made);
        });
    return adapter;
}

ZNumberFormatter RendererAdapterFactory::GetNumberFormat(const QObject& adapter) const
{
    // An object of another type gives a default formatter, not an error; SetNumberFormat likewise
    // ignores it.
    const auto* numberAdapter = qobject_cast<const PropertyNumberFormatterAdapter*>(&adapter);
    return numberAdapter ? numberAdapter->GetFormatter() : ZNumberFormatter();
}

void RendererAdapterFactory::SetNumberFormat(QObject& adapter, const ZNumberFormatter& format, bool announce)
{
    auto* numberAdapter = qobject_cast<PropertyNumberFormatterAdapter*>(&adapter);
    if (!numberAdapter)
        return;
    // A blocker on a null pointer does nothing, so announce = true lets the change signal through.
    // With false the adapter's signals are held back until this method returns, and the callback
    // given to MakeNumberFormatAdapter does not run for this write.
    const QSignalBlocker blocker(announce ? nullptr : numberAdapter);
    numberAdapter->SetFormatter(format);
}

std::unique_ptr<QObject> RendererAdapterFactory::MakeCurveFitFormatAdapter(
    ICurveFitControls* curveFit, int kind, const QString& groupPath)
{
    auto adapter = std::make_unique<PropertyCurveFitFormatAdapter>(curveFit, kind);
    adapter->SetCategory(groupPath);
    return adapter;
}

std::unique_ptr<QObject> RendererAdapterFactory::MakeCurveFitFormatBoxAdapter(
    ICurveFitControls* curveFit, const QColor& textColour)
{
    return std::make_unique<PropertyCurveFitFormatBoxAdapter>(curveFit, textColour);
}
