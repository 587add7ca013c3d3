/*
 * Hands out either an installed starter or a built-in one that launches through QProcess. The
 * installed pointer is not owned, so its object must outlive the installation.
 */
#include "framework/core/platform/IProcessStarter.h"

#include <QDebug>
#include <QProcess>

namespace {

class DetachedProcessStarter final : public IProcessStarter
{
public:
    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        const bool started = QProcess::startDetached(program, arguments);
        if (!started)
            qWarning().noquote() << "Could not start" << program << arguments.join(QLatin1Char(' '));
        return started;
    }
};

IProcessStarter* gInstalledProcessStarter = nullptr;

} // namespace

IProcessStarter& IProcessStarter::Instance()
{
    static DetachedProcessStarter real;
    return gInstalledProcessStarter ? *gInstalledProcessStarter : real;
}

IProcessStarter* IProcessStarter::Install(IProcessStarter* starter)
{
    // Passing this value back to Install restores the former state; null stands for the built-in
    // starter.
    IProcessStarter* before = gInstalledProcessStarter;
    gInstalledProcessStarter = starter;
    return before;
}
