#pragma once
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// Takes the desktop's part for web addresses while it lives: every address the program asks the
// desktop to open is recorded instead of opened.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    UrlRecorder()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Record");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Record");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Record");
    }
    ~UrlRecorder() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    const QList<QUrl>& Urls() const { return mUrls; }

public slots:
    void Record(const QUrl& url) { mUrls.append(url); }

private:
    QList<QUrl> mUrls;
};
