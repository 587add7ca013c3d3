#pragma once
#include <QString>
#include <QWebEngineUrlRequestInterceptor>

// Holds every request of the block page, the loads of its scripts, pictures and style sheets, its
// fetches and XMLHttpRequests included, to the page's own folder: local files in it or below it, the
// web channel's script from Qt's resources, and data the page holds itself (data: and blob:).
// Anything else is blocked with a log line. Called on the web engine's IO thread; it holds only the
// folder, set at construction.
class SenseAndControlRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    SenseAndControlRequestInterceptor(const QString& pageFolder, QObject* parent);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    // Whether a request of that address may go ahead.
    bool IsAllowed(const QUrl& url) const;

private:
    const QString mPageFolder;
};
