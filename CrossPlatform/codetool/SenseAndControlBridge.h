#pragma once
#include <QObject>
#include <QString>

// The object the block page reaches as "javascriptBridge": each call of the page becomes a signal that
// the page host connects to the code tool. Main thread (the web channel calls it there).
class SenseAndControlBridge : public QObject
{
    Q_OBJECT

public:
    explicit SenseAndControlBridge(QObject* parent);

signals:
    void SignalLanguageLoaded();
    void SignalSendMessage(QString value);

public:
    Q_INVOKABLE void sendMessage(QString value);
    Q_INVOKABLE void LanguageLoaded();
};
