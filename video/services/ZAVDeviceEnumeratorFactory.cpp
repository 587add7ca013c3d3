/*
 * Makes the process-wide enumerators on demand and hands out plain pointers to them, while one
 * static FactoryState keeps ownership. The back end is chosen once, on the first request, and
 * stays until ShutdownAVDeviceEnumerators.
 */
#include "video/services/ZAVDeviceEnumeratorFactory.h"

#include "video/services/LinuxAVDeviceEnum.h"
#include "video/services/NullAVDeviceEnum.h"
#include "video/services/QtDeviceLister.h"
#include "video/services/ShutdownAVDeviceEnumerators.h"

#include <QDebug>

namespace OrvikVideo {

namespace {

struct FactoryState
{
    std::unique_ptr<ZAVDeviceEnumerator> mMain;
    std::unique_ptr<ZAVDeviceEnumerator> mQtMultimedia;
    ZAVDeviceEnumeratorFactory::ListerMaker mListerMaker;
};

// Constructed on first use, so it does not depend on the order in which other static objects are
// set up.
FactoryState& State()
{
    static FactoryState state;
    return state;
}

// A lister maker that is set may return null; GetAVDeviceEnumerator then falls back to the null
// enumerator.
std::unique_ptr<IQtDeviceLister> MakeLister()
{
    const auto& maker = State().mListerMaker;
    return maker ? maker() : std::make_unique<QtDeviceLister>();
}

} // namespace

ZAVDeviceEnumerator* ZAVDeviceEnumeratorFactory::GetAVDeviceEnumerator()
{
    FactoryState& state = State();
    if (state.mMain)
        return state.mMain.get();
    std::unique_ptr<IQtDeviceLister> lister = MakeLister();
    // In the program this lister only answers CanList and is then dropped; LinuxAVDeviceEnum is
    // built without it.
    if (lister && lister->CanList()) {
        // Tests give their own lister and no udev events; the program the system's both.
        if (state.mListerMaker)
            state.mMain = std::make_unique<LinuxAVDeviceEnum>(
                std::move(lister), CaptureInterfaceEnumerator(CaptureInterfaceEnumerator::Walk()));
        else
            state.mMain = std::make_unique<LinuxAVDeviceEnum>();
    } else {
        qWarning().noquote()
            << "ZAVDeviceEnumeratorFactory: Qt Multimedia lists no devices; the null enumerator "
               "stands in";
        state.mMain = std::make_unique<NullAVDeviceEnum>();
        state.mMain->EnumerateDevices(false);
    }
    return state.mMain.get();
}

bool ZAVDeviceEnumeratorFactory::HasAVDeviceEnumerator()
{
    return State().mMain != nullptr;
}

ZAVDeviceEnumerator* ZAVDeviceEnumeratorFactory::GetQtMultimediaDeviceEnumerator()
{
    FactoryState& state = State();
    // Unlike the main one, this enumerator is made without asking CanList.
    if (!state.mQtMultimedia)
        state.mQtMultimedia = std::make_unique<QTMAVDeviceEnum>(MakeLister());
    return state.mQtMultimedia.get();
}

void ZAVDeviceEnumeratorFactory::ShutdownAVDeviceEnumerators()
{
    FactoryState& state = State();
    // The namespace must be spelled out, because the member of the same name hides the free
    // function.
    OrvikVideo::ShutdownAVDeviceEnumerators(state.mMain, &state.mQtMultimedia);
}

void ZAVDeviceEnumeratorFactory::SetListerMaker(ListerMaker maker)
{
    State().mListerMaker = std::move(maker);
}

} // namespace OrvikVideo
