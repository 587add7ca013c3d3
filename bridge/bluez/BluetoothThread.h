#pragma once
#include <functional>
#include <memory>

class QObject;
class QThread;

// The thread on which the bridge's Qt Bluetooth objects live and report: discovery agents, controllers
// and services are made, used and deleted there, and their signals reach the bridge there, as the
// callbacks of a Bluetooth LE runtime would. Shared by the advertisement source and every GATT link of
// the layer; the last owner to go ends the thread (never from the thread itself).
// Threading: Post and RunAndWait from any thread; the work runs on this thread in posting order.
class BluetoothThread
{
public:
    BluetoothThread();
    // Leaves the event loop and waits for the thread.
    ~BluetoothThread();
    BluetoothThread(const BluetoothThread&) = delete;
    BluetoothThread& operator=(const BluetoothThread&) = delete;

    void Post(std::function<void()> work);
    // Runs the work there and returns when it has run; at once when called on the thread itself.
    void RunAndWait(const std::function<void()>& work);
    bool IsCurrent() const;
    // The object whose thread this is, as the context of connections made there.
    QObject* Context() const { return mContext.get(); }

private:
    std::unique_ptr<QThread> mThread;
    std::unique_ptr<QObject> mContext;
};
