// The hardware set-up of an experiment file, as the document reader hands it over: the bytes are the
// document, its root the "Hardware" element. The set-up is loaded over the starter catalog, saved,
// loaded again from the save and reset, so each input starts from an empty manager.
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>

#include <cstddef>
#include <cstdint>

namespace {

OrvikHardware* Hub()
{
    SetResourceDir(QDir(QCoreApplication::applicationDirPath()));
    if (!ZDatasheetCatalog::Instance().Load())
        return nullptr;
    OrvikHardware::Create(true, HardwareBuses());
    return OrvikHardware::Instance();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static OrvikHardware* hub = Hub();
    QDomDocument document;
    if (!hub || !document.setContent(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size))))
        return 0;
    hub->Load(document.documentElement());

    QDomDocument saved;
    QDomElement hardware = saved.createElement(QStringLiteral("Hardware"));
    saved.appendChild(hardware);
    hub->Save(hardware);
    hub->ResetHardware();
    hub->Load(hardware);
    hub->ResetHardware();
    return 0;
}
