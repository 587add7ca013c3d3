#pragma once

#include "_OrvikGUILib/CrossPlatform/renderers/IRendererAdapterFactory.h"

// The product renderers' property-panel objects: a renderer adapter over their basic properties and a
// number-format adapter that keeps its own format. One process-wide instance; main thread only.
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
};
