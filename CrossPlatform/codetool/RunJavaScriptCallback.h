#pragma once
#include <QMetaType>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>

// What a page script's result is handed to: a shared, copyable callable of the result, which is invalid
// when the script threw, named a function the page lacks or returned nothing. The web view calls it once,
// on the main thread. Travels through queued signals, so the code tool links no web engine.
class RunJavaScriptCallback
{
public:
    using Function = std::function<void(const QVariant&)>;

    RunJavaScriptCallback() = default;
    explicit RunJavaScriptCallback(Function function)
        : mFunction(std::make_shared<Function>(std::move(function)))
    {
    }

    void operator()(const QVariant& result) const
    {
        if (mFunction && *mFunction)
            (*mFunction)(result);
    }
    explicit operator bool() const { return mFunction && *mFunction; }

private:
    std::shared_ptr<Function> mFunction;
};

Q_DECLARE_METATYPE(RunJavaScriptCallback)
