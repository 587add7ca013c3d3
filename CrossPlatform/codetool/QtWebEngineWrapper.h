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
    QtWebEngineWrapper(const QString& address, QWidget* parent = nullptr);
    ~QtWebEngineWrapper() override;

    QWebEngineView* GetView() const { return mView; }
    SenseAndControlBridge* GetBridge() const { return mBridge; }

private slots:
    void finishedLoading(bool ok);
    // Without a page the callback gets an invalid value at once, so that a waiting caller goes on.
    void runJavaScript(QString js, RunJavaScriptCallback completionCallback);

private:
    QWebEngineView* mView = nullptr;
    SenseAndControlBridge* mBridge = nullptr;
};
