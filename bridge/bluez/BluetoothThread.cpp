/*
 * Runs closures on a dedicated thread by queueing them to a context object that was moved there
 * before the thread started.
 */
#include "bridge/bluez/BluetoothThread.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

BluetoothThread::BluetoothThread()
    : mThread(std::make_unique<QThread>())
    , mContext(std::make_unique<QObject>())
{
    mThread->setObjectName(QStringLiteral("Bluetooth"));
    mContext->moveToThread(mThread.get());
    mThread->start();
}

BluetoothThread::~BluetoothThread()
{
    mThread->quit();
    mThread->wait();
}

void BluetoothThread::Post(std::function<void()> work)
{
    QMetaObject::invokeMethod(mContext.get(), std::move(work), Qt::QueuedConnection);
}

void BluetoothThread::RunAndWait(const std::function<void()>& work)
{
    // A blocking queued call from the target thread would wait for itself forever, so work asked
    // from there runs directly.
    if (IsCurrent()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(mContext.get(), work, Qt::BlockingQueuedConnection);
}

bool BluetoothThread::IsCurrent() const
{
    return QThread::currentThread() == mThread.get();
}
