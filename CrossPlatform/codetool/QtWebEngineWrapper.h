#pragma once
#include "CrossPlatform/codetool/RunJavaScriptCallback.h"

#include <QString>
#include <QWidget>

class QWebEngineView;
class SenseAndControlBridge;

// The code tool's block page in a web view: publishes the bridge to the page's scripts as
// "javascriptBridge", hands the page its text tables after every load and runs the scripts the tool
// asks for. Without a code tool it stays an empty widget. Creating one starts the web engine. Main
// thread.
class QtWebEngineWrapper : public QWidget
{
    Q_OBJECT

public:
    // Why the engine cannot start here: no display it can draw on, no helper program, or the system
    // administrator's account while the engine keeps its sandbox, which it refuses there.
    static constexpr int NoDisplayText = 42024;
    static constexpr int NoHelperText = 42025;
    static constexpr int SandboxText = 42026;
    // The engine's process for the page ended: the page is gone until the window opens again.
    static constexpr int PageProcessEndedText = 42040;

    QtWebEngineWrapper(const QString& address, QWidget* parent = nullptr);

    // Before the application object: for the system administrator's account the engine starts in the
    // form it supports there, with its own switch that leaves out the sandbox; logged.
    static void PrepareEngine();
    // The text id of the reason the engine cannot start on the window system's platform of that name,
    // 0 when it can.
    static int ReasonWithoutEngine(const QString& platformName);
    ~QtWebEngineWrapper() override;

    QWebEngineView* GetView() const { return mView; }
    SenseAndControlBridge* GetBridge() const { return mBridge; }

signals:
    // The page's process ended (it crashed, was killed or could not start): what to tell the user.
    void PageStopped(QString reason);

private slots:
    void finishedLoading(bool ok);
    // Without a page the callback gets an invalid value at once, so that a waiting caller goes on.
    void runJavaScript(QString js, RunJavaScriptCallback completionCallback);

private:
    QWebEngineView* mView = nullptr;
    SenseAndControlBridge* mBridge = nullptr;
};
