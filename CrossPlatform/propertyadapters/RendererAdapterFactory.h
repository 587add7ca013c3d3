#pragma once

#include "_OrvikGUILib/CrossPlatform/renderers/IRendererAdapterFactory.h"

// The product renderers' property-panel objects: a renderer adapter over their basic properties, a
// number-format adapter that keeps its own format, and a curve-fit box's format and looks adapters. One
// process-wide instance; main thread only.
class RendererAdapterFactory final : public IRendererAdapterFactory
{
public:
    static RendererAdapterFactory& Instance();

    std::unique_ptr<QObject> MakeRendererAdapter(
        ZDataRenderBasicProperties* properties, int kind, const QString& displayName) override;
    std::unique_ptr<QObject> MakeNumberFormatAdapter(
        const QString& category, std::function<void(QObject* adapter)> changed) override;
    ZNumberFormatter GetNumberFormat(const QObject& adapter) const override;
    void SetNumberFormat(QObject& adapter, const ZNumberFormatter& format, bool announce) override;
    std::unique_ptr<QObject> MakeCurveFitFormatAdapter(
        ICurveFitControls* curveFit, int kind, const QString& groupPath) override;
    std::unique_ptr<QObject> MakeCurveFitFormatBoxAdapter(
        ICurveFitControls* curveFit, const QColor& textColour) override;
};
