/*
 * Gives tests a real ZUpdateManager whose check and download run against a local server. The
 * constructor publishes the description and the installer; a test then drives mManager, waits with
 * WaitForState and reads mHandOff to see what would have been opened.
 */
#pragma once
#include "framework/core/update/IFileDownloaderQtImpl.h"
#include "framework/core/update/ZUpdateManager.h"
#include "framework/core/version/ProgramVersion.h"
#include "tests/framework/core/update/LoopbackHttpServer.h"
#include "tests/framework/core/update/RecordingHandOff.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

// An update manager of version 1.2.0.0 on a loopback server that publishes 1.3.0.0 with its
// installer, a real downloader into a temporary folder, and a hand-off that records.
class UpdateRig
{
public:
    // 18 bytes repeated 20000 times make 360000. Each call builds the same bytes, so the published
    // MD5 matches the body served.
    static QByteArray InstallerBody() { return QByteArray("installer payload ").repeated(20000); }

    // An empty address selects the rig's own server; another one changes only where the
    // description is fetched.
    explicit UpdateRig(const QString& descriptionUrl = QString())
        : mManager(mDownloader, std::make_unique<RecordingHandOff>(mHandOff),
            mTemporary.path() + QStringLiteral("/Updates"),
            QUrl(descriptionUrl.isEmpty() ? mServer.Url(QStringLiteral("/SoftwareUpdates.xml"))
                                          : descriptionUrl),
            QStringLiteral("Velmarin"), QStringLiteral("Linux64"),
            ParseVersionText(QStringLiteral("1.2.0.0")), QStringLiteral("/opt/velmarin/Velmarin"))
    {
        const QByteArray installerUrl = mServer.Url(QStringLiteral("/dl/Velmarin-1.3.bin")).toLatin1();
        mServer.SetBody("/SoftwareUpdates.xml",
            "<?xml version=\"1.0\"?><Applications><Application id=\"VELMARIN\">"
            "<Update Platform=\"LINUX64\" Revision=\"1.3.0.0\" InstallerURL=\""
                + installerUrl + "\" ApplicationPageURL=\"https://example.org/release/1.3\" MD5FileHash=\""
                + QCryptographicHash::hash(InstallerBody(), QCryptographicHash::Md5).toHex()
                + "\"/></Application></Applications>");
        SetInstallerDelivery(LoopbackHttpServer::Delivery::Whole);
    }

    void SetInstallerDelivery(LoopbackHttpServer::Delivery delivery)
    {
        // Must be set before the download starts. The content and its hash stay the same.
        mServer.Set("/dl/Velmarin-1.3.bin", { 200, InstallerBody(), {}, delivery });
    }

    // A bounded wait for the manager's state.
    bool WaitForState(SoftwareUpdateState::Enum state)
    {
        // Processes events while waiting, which the transfer needs, and returns false after five
        // seconds.
        return QTest::qWaitFor([this, state] { return mManager.GetState() == state; }, 5000);
    }
    QString InstallerPath() const { return mManager.GetInstallerPath(); }

    // The order matters: mManager is built from the members above it, so it comes last and is
    // destroyed first.
    LoopbackHttpServer mServer;
    QTemporaryDir mTemporary;
    IFileDownloaderQtImpl mDownloader;
    HandOffRecord mHandOff;
    ZUpdateManager mManager;
};
