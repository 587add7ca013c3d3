#pragma once

#include <QString>

#include <functional>
#include <memory>

class ICurveFitControls;
class QColor;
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

    // The panel object of one of a curve fit's number formats (0 parameter values, 1 uncertainties,
    // 2 correlation coefficient, 3 statistics) under the group path, and the one of its box's text
    // colour, which emits TextColorChanged(QColor&). None from a factory that makes no such objects.
    virtual std::unique_ptr<QObject> MakeCurveFitFormatAdapter(
        ICurveFitControls* curveFit, int kind, const QString& groupPath);
    virtual std::unique_ptr<QObject> MakeCurveFitFormatBoxAdapter(
        ICurveFitControls* curveFit, const QColor& textColour);

    // Not owned; null uninstalls.
    static void Install(IRendererAdapterFactory* factory);
    static IRendererAdapterFactory* Installed();
};
