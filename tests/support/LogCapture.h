#pragma once
#include <QStringList>
#include <QtGlobal>

#include <mutex>

// Collects the log lines written while it lives, from any thread; one capture at a time.
class LogCapture
{
public:
    LogCapture()
    {
        sActive = this;
        mPrevious = qInstallMessageHandler(&LogCapture::Handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(mPrevious);
        sActive = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList Lines() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mLines;
    }

    bool Contains(const QString& text) const { return Count(text) > 0; }

    // The number of lines that hold the text.
    int Count(const QString& text) const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        int count = 0;
        for (const QString& line : mLines) {
            if (line.contains(text))
                ++count;
        }
        return count;
    }

    // The number of lines of one kind that hold the text.
    int Count(QtMsgType type, const QString& text) const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        int count = 0;
        for (int i = 0; i < mLines.size(); ++i) {
            if (mTypes.at(i) == type && mLines.at(i).contains(text))
                ++count;
        }
        return count;
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        LogCapture* capture = sActive;
        if (!capture)
            return;
        std::lock_guard<std::mutex> lock(capture->mMutex);
        capture->mLines.append(message);
        capture->mTypes.append(type);
    }

    static inline LogCapture* sActive = nullptr;
    QtMessageHandler mPrevious = nullptr;
    mutable std::mutex mMutex;
    QStringList mLines;
    QList<QtMsgType> mTypes;
};
