#pragma once

#include "_OrvikGUILib/CrossPlatform/renderers/IRendererAdapterFactory.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>

// Installed for its lifetime: renderer adapters are plain objects named after their display name and
// kind, number-format adapters keep a format and run their change function when a change is announced,
// as the property panel's edit of the real adapter does.
class KeptFormatAdapterFactory : public IRendererAdapterFactory
{
public:
    class FormatAdapter : public QObject
    {
    public:
        ZNumberFormatter mFormat;
        std::function<void(QObject*)> mChanged;
    };

    KeptFormatAdapterFactory() { Install(this); }
    ~KeptFormatAdapterFactory() override { Install(nullptr); }
    KeptFormatAdapterFactory(const KeptFormatAdapterFactory&) = delete;
    KeptFormatAdapterFactory& operator=(const KeptFormatAdapterFactory&) = delete;

    std::unique_ptr<QObject> MakeRendererAdapter(
        ZDataRenderBasicProperties*, int kind, const QString& displayName) override
    {
        auto adapter = std::make_unique<QObject>();
        adapter->setObjectName(displayName);
        adapter->setProperty("kind", kind);
        return adapter;
    }
    std::unique_ptr<QObject> MakeNumberFormatAdapter(
        const QString& category, std::function<void(QObject*)> changed) override
    {
        auto adapter = std::make_unique<FormatAdapter>();
        adapter->setObjectName(category);
        adapter->mChanged = std::move(changed);
        return adapter;
    }
    ZNumberFormatter GetNumberFormat(const QObject& adapter) const override
    {
        return static_cast<const FormatAdapter&>(adapter).mFormat;
    }
    void SetNumberFormat(QObject& adapter, const ZNumberFormatter& format, bool announce) override
    {
        auto& kept = static_cast<FormatAdapter&>(adapter);
        kept.mFormat.CopyFormat(format);
        if (announce && kept.mChanged)
            kept.mChanged(&kept);
    }
};
