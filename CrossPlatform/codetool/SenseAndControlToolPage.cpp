#include "CrossPlatform/codetool/SenseAndControlTool.h"

#include <QDebug>
#include <QEventLoop>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// One blocking page call: its own answer and done flag, shared with its callback, which may come after
// the call has given up.
struct PageCall
{
    QVariant mAnswer;
    bool mDone = false;
    bool mWaiting = true;
};

// A request's number as a command key, the fraction dropped; numbers beyond a key's range name no
// command.
bool KeyOf(double number, int& key)
{
    if (!std::isfinite(number))
        return false;
    const double whole = std::trunc(number);
    if (whole < double(std::numeric_limits<int>::min()) || whole > double(std::numeric_limits<int>::max()))
        return false;
    key = int(whole);
    return true;
}

constexpr int FunctionKeyLow = -3;
constexpr int FunctionKeyHigh = -2;

} // namespace

void SenseAndControlTool::sendMessage(QString value)
{
    const QJsonDocument document = QJsonDocument::fromJson(value.toUtf8());
    if (!document.isObject())
        return;
    const QJsonObject request = document.object();
    const QJsonValue method = request.value(QStringLiteral("method"));
    const QJsonValue id = request.value(QStringLiteral("id"));
    if (!method.isDouble() || !id.isString())
        return;
    QJsonObject reply { { QStringLiteral("id"), id } };
    const QJsonObject params = request.value(QStringLiteral("params")).toObject();
    int key = 0;
    bool known = KeyOf(method.toDouble(), key);
    if (known && (key == FunctionKeyLow || key == FunctionKeyHigh)) {
        const QJsonValue function = params.value(QStringLiteral("Function"));
        key = 0;
        known = !function.isDouble() || KeyOf(function.toDouble(), key);
    }
    QJsonObject result;
    if (known) {
        const auto handler = mHandlers.constFind(key);
        if (handler != mHandlers.constEnd()) {
            // A copy: a handler may rebind the table while it runs.
            const Handler run = handler.value();
            run(params, result);
        }
    }
    reply.insert(QStringLiteral("result"), result);
    CallPage(QStringLiteral("nativeBridge.receive(") + JsonForScript(reply) + QStringLiteral(");"));
}

void SenseAndControlTool::CallPage(const QString& js)
{
    emit runJavaScript(js, RunJavaScriptCallback([](const QVariant&) {}));
}

QString SenseAndControlTool::CallPageAndWait(const QString& js)
{
    return CallPageAndWaitForValue(js).toString();
}

QVariant SenseAndControlTool::CallPageAndWaitForValue(const QString& js)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&SenseAndControlTool::runJavaScript)))
        return QVariant();
    QEventLoop loop;
    auto call = std::make_shared<PageCall>();
    connect(this, &SenseAndControlTool::quitEventLoop, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, [&timedOut, &loop] {
        timedOut = true;
        loop.quit();
    });
    QPointer<SenseAndControlTool> tool(this);
    emit runJavaScript(js, RunJavaScriptCallback([call, tool](const QVariant& answer) {
        if (!call->mWaiting)
            return;
        call->mAnswer = answer;
        call->mDone = true;
        if (tool)
            emit tool->quitEventLoop();
    }));
    timer.start(mPageCallTimeoutMs);
    // A completion of another call ends that call's wait only; user input waits for the answer.
    while (!call->mDone && !timedOut)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    call->mWaiting = false;
    if (!call->mDone) {
        qWarning() << "The block page did not answer in time:" << js.left(40);
        return QVariant();
    }
    return call->mAnswer;
}

QString SenseAndControlTool::JsonForScript(const QJsonObject& object)
{
    // The JSON writer leaves the two line separators as they are, which end a script's line: a name
    // holding one would break the call. They occur only inside strings, where the escape reads back.
    QString json = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
    return json.replace(QChar(0x2028), QStringLiteral("\\u2028"))
        .replace(QChar(0x2029), QStringLiteral("\\u2029"));
}

QString SenseAndControlTool::EscapeForApostrophes(const QString& text)
{
    return EscapeForJavaScript(text);
}

void SenseAndControlTool::RaisePageEvent(
    const QUuid& target, const QString& eventName, const QString& payload)
{
    CallPage(QStringLiteral("(new EventManager()).Raise('%1','%2',{%3});")
                 .arg(target.toString(), eventName, payload));
}
