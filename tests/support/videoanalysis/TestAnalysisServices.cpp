/*
 * Replaces the installed services on construction and puts the previous ones back on destruction,
 * so nested instances must end in reverse order.
 */
#include "tests/support/videoanalysis/TestAnalysisServices.h"

TestAnalysisServices::TestAnalysisServices()
    : mPrevious(InstallVideoAnalysisServices(this))
{
}

TestAnalysisServices::~TestAnalysisServices()
{
    InstallVideoAnalysisServices(mPrevious);
}

void TestAnalysisServices::RegisterOverlay(IVideoOverlay* overlay)
{
    mCalls << QStringLiteral("Register");
    // Registering an overlay twice logs two calls but raises the event once.
    if (!mOverlays.contains(overlay)) {
        mOverlays.insert(overlay);
        OverlayRegistered.Raise(overlay);
    }
}

void TestAnalysisServices::UnregisterOverlay(IVideoOverlay* overlay)
{
    mCalls << QStringLiteral("Unregister");
    if (mOverlays.remove(overlay))
        OverlayUnregistered.Raise(overlay);
}

QString TestAnalysisServices::Record(const QString& call)
{
    mCalls << call;
    return call;
}
