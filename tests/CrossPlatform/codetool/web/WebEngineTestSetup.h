#pragma once
#include <QCoreApplication>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>

#include <memory>

// The web engine under the offscreen platform, as root and without a GPU: set before the application
// object exists, which the engine needs for its shared GL contexts.
inline bool PrepareWebEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}

// Each test program that includes this prepares the engine before main.
inline const bool gWebEnginePrepared = PrepareWebEngine();

// The page's answer to a script, or an invalid value when none came within the time.
inline QVariant RunInPage(QWebEnginePage& page, const QString& js, int timeoutMs = 10000)
{
    struct Answer
    {
        bool mDone = false;
        QVariant mValue;
    };
    // Shared: an answer after the time is up finds it still there.
    auto answer = std::make_shared<Answer>();
    page.runJavaScript(js, [answer](const QVariant& result) {
        answer->mValue = result;
        answer->mDone = true;
    });
    if (!QTest::qWaitFor([answer] { return answer->mDone; }, timeoutMs))
        return QVariant();
    return answer->mValue;
}
