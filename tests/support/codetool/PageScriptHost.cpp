// road: stand-in: the block page's double, answering the code tool as the page does.
#include "tests/support/codetool/PageScriptHost.h"

#include <QJSValue>
#include <QJsonDocument>

namespace {

// Each app function records its name and arguments, then returns its entry in __answers. A script
// that calls an app function not in this list throws, and its callback gets an invalid value.
const char* const PageStubs = R"(
var __calls = [];
var __answers = {};
var app = {};
['GetXML', 'SetXML', 'SetSprites', 'Reset', 'GetLua', 'GetOrvcode', 'HasCodeBlocks',
    'onResolveInvalidMeasurements'].forEach(function (name) {
    app[name] = function () {
        __calls.push({ name: name, args: Array.prototype.slice.call(arguments) });
        return __answers[name];
    };
});
var nativeBridge = {
    receive: function (reply) { __calls.push({ name: 'receive', args: [reply] }); }
};
function EventManager() { }
EventManager.prototype.Raise = function (target, name, payload) {
    __calls.push({ name: 'Raise', args: [target, name, payload] });
};
)";

} // namespace

PageScriptHost::PageScriptHost(QObject* tool)
{
    mEngine.evaluate(QString::fromUtf8(PageStubs));
    // The tool is known only as a QObject, so the connection goes by signature text. The types
    // must be spelled as in the tool's signal, since a mismatch shows only at run time.
    connect(tool, SIGNAL(runJavaScript(QString, RunJavaScriptCallback)), this,
        SLOT(runJavaScript(QString, RunJavaScriptCallback)));
}

void PageScriptHost::SetAnswer(const QString& function, const QVariant& value)
{
    mEngine.globalObject()
        .property(QStringLiteral("__answers"))
        .setProperty(function, mEngine.toScriptValue(value));
}

void PageScriptHost::runJavaScript(QString js, RunJavaScriptCallback completionCallback)
{
    mScripts << js;
    // A copy: the hook may replace itself.
    const std::function<void(const QString&)> onScript = mOnScript;
    if (onScript)
        onScript(js);
    // Read after the hook has run, so a hook that calls SetHeld decides about this very script.
    if (mHeld) {
        mHeldScripts.append({ js, completionCallback });
        return;
    }
    completionCallback(Evaluate(js));
}

void PageScriptHost::Release(int index)
{
    if (index < 0 || index >= mHeldScripts.size())
        return;
    // Taken out of the list before it runs, so the callback may send or release other scripts.
    // Later ones move down: with A, B and C held, Release(1) runs B, and C then has index 1.
    const Held held = mHeldScripts.takeAt(index);
    held.mCallback(Evaluate(held.mScript));
}

QVariant PageScriptHost::Evaluate(const QString& js)
{
    // Scripts share one engine, so globals set by one are seen by the next.
    const QJSValue result = mEngine.evaluate(js);
    // As the web view: a script that threw or gave nothing answers an invalid value.
    if (result.isError() || result.isUndefined())
        return QVariant();
    return result.toVariant();
}

// Converts the recorded array anew on each call, so the result is a copy that later scripts do not
// change.
QList<PageScriptHost::Call> PageScriptHost::Calls() const
{
    QList<Call> calls;
    const QVariantList recorded
        = mEngine.globalObject().property(QStringLiteral("__calls")).toVariant().toList();
    for (const QVariant& entry : recorded) {
        const QVariantMap call = entry.toMap();
        calls.append(
            { call.value(QStringLiteral("name")).toString(), call.value(QStringLiteral("args")).toList() });
    }
    return calls;
}

QList<PageScriptHost::Call> PageScriptHost::CallsOf(const QString& name) const
{
    QList<Call> calls;
    for (const Call& call : Calls()) {
        if (call.mName == name)
            calls.append(call);
    }
    return calls;
}

QList<QJsonObject> PageScriptHost::Replies() const
{
    QList<QJsonObject> replies;
    // A receive call without arguments gives an empty object, so the count of replies still
    // matches the count of calls.
    for (const Call& call : CallsOf(QStringLiteral("receive")))
        replies.append(QJsonObject::fromVariantMap(call.mArguments.value(0).toMap()));
    return replies;
}

QStringList PageScriptHost::Events() const
{
    QStringList events;
    for (const Call& call : CallsOf(QStringLiteral("Raise"))) {
        const QJsonObject payload = QJsonObject::fromVariantMap(call.mArguments.value(2).toMap());
        // Raise("tool", "ready", {a: 1}) gives tool|ready|{"a":1}.
        events << call.mArguments.value(0).toString() + QLatin1Char('|') + call.mArguments.value(1).toString()
                + QLatin1Char('|') + QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
    }
    return events;
}

void PageScriptHost::ClearCalls()
{
    // The stubs look __calls up by name on each call, so they go on recording into the new array.
    // Answers already set and scripts still held are kept.
    mEngine.evaluate(QStringLiteral("__calls = [];"));
    mScripts.clear();
}
