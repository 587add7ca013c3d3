#pragma once

#include <QString>

#include <functional>
#include <memory>

class QObject;
class ZDataRenderBasicProperties;
class ZNumberFormatter;

// Makes the property-panel objects that a product renderer owns. They live in the property adapters'
// library above the renderers, which installs its factory when the displays are registered; without
// one a renderer has no panel objects. Main thread only.
class IRendererAdapterFactory
{
public:
    virtual ~IRendererAdapterFactory() = default;

    // The panel face of the renderer's basic properties, which stay the renderer's.
    virtual std::unique_ptr<QObject> MakeRendererAdapter(
        ZDataRenderBasicProperties* properties, int kind, const QString& displayName)
        = 0;
    // A number format the adapter keeps itself; changed runs, with the adapter, on every change of it.
    virtual std::unique_ptr<QObject> MakeNumberFormatAdapter(
        const QString& category, std::function<void(QObject* adapter)> changed)
        = 0;
    virtual ZNumberFormatter GetNumberFormat(const QObject& adapter) const = 0;
    // Stores the format; unannounced, changed does not run.
    virtual void SetNumberFormat(QObject& adapter, const ZNumberFormatter& format, bool announce) = 0;

    // Not owned; null uninstalls.
    static void Install(IRendererAdapterFactory* factory);
    static IRendererAdapterFactory* Installed();
};
