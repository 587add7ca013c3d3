#pragma once
#include <QChar>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>
#include <mutex>

class ICurveFitControls;

// Animates a one-line spinner while a curve fit runs: every 10 ms a prefix and the next of four
// characters, then optionally the fit's status text, then done. It touches no widget; the owner shows
// what it sends through queued connections and deletes it, which stops and joins it. run() is the
// worker; everything else is the owner's (main) thread. mMutex guards mCurveFit and the final report.
class ProgressSpinThread : public QThread
{
    Q_OBJECT

public:
    ProgressSpinThread(ICurveFitControls* curveFit, bool suppressStatus);
    ~ProgressSpinThread() override;

    // Null when the fit goes away; the loop then ends at its next step.
    void SetCurveFit(ICurveFitControls* curveFit);

signals:
    void ProgressSpinChanged(QString text);
    void ProgressSpinDone();

protected:
    void run() override;

private:
    QString mPrefix;
    // A standard mutex, which the thread sanitizer sees, unlike the one of the Qt build.
    std::mutex mMutex;
    ICurveFitControls* mCurveFit = nullptr;
    const QVector<QChar> mSpinChars;
    int mStep = 0;
    const bool mSuppressStatus;
    std::atomic<bool> mStopRequested { false };
};
