#pragma once
#include <QString>
#include <QUrl>
#include <QWebEnginePage>

// The block page's web page: its confirm and prompt boxes go through the user asker with the page's
// texts as plain text, and it stays on the local page folder. The bridge it publishes carries every
// command of the code tool, so no other document may load into it: clicked web links go to the
// desktop's browser, every other navigation and every new window is refused with a log line, and the
// page's other requests are held to its folder too (SenseAndControlRequestInterceptor).
class SenseAndControlWebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    // pageFolder: the only folder whose local files the page may show.
    SenseAndControlWebPage(const QString& pageFolder, QObject* parent);

protected:
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
        QString* result) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    // Whether the page may show that address: a local file in the page folder or below it.
    bool IsPageAddress(const QUrl& url) const;

    QString mPageFolder;
};
