#pragma once
#include "CrossPlatform/codetool/RunJavaScriptCallback.h"

#include <QJSEngine>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

// The block page of a test: receives the code tool's runJavaScript and evaluates each script in a
// JavaScript engine whose "app", "nativeBridge" and "EventManager" are stubs that record their calls and
// answer what the test scripted. A held host keeps the scripts until the test releases them, so that
// answers come later, in any order. Main thread.
class PageScriptHost : public QObject
{
    Q_OBJECT

public:
    struct Call
    {
        QString mName;
        QVariantList mArguments;
    };

    // Connects itself to the tool's runJavaScript signal.
    explicit PageScriptHost(QObject* tool);

    // What app.<function>() answers from now on (undefined until set).
    void SetAnswer(const QString& function, const QVariant& value);
    // Scripts wait until released (false: each runs as it comes).
    void SetHeld(bool held) { mHeld = held; }
    int HeldCount() const { return mHeldScripts.size(); }
    // Runs the held script of that index (in arrival order among those held) and answers its callback.
    void Release(int index);
    // Called with each script as it arrives, before it runs or is held.
    void SetOnScript(std::function<void(const QString&)> onScript) { mOnScript = std::move(onScript); }

    // Every script as it came.
    const QStringList& Scripts() const { return mScripts; }
    // The stub calls in order: app functions by name, "receive" and "Raise".
    QList<Call> Calls() const;
    QList<Call> CallsOf(const QString& name) const;
    // What nativeBridge.receive got, as objects.
    QList<QJsonObject> Replies() const;
    // Each raised event as "target|name|payload as JSON".
    QStringList Events() const;
    void ClearCalls();

    QJSEngine& Engine() { return mEngine; }

public slots:
    void runJavaScript(QString js, RunJavaScriptCallback completionCallback);

private:
    struct Held
    {
        QString mScript;
        RunJavaScriptCallback mCallback;
    };

    QVariant Evaluate(const QString& js);

    QJSEngine mEngine;
    bool mHeld = false;
    QList<Held> mHeldScripts;
    QStringList mScripts;
    std::function<void(const QString&)> mOnScript;
};
