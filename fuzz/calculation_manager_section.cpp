// The calculation section of an experiment file: each input is read through the document reader's
// bounds and loaded by a fresh manager over a fresh repository, then saved; the saved section is
// well-formed and loads again.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDomDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QString SavedSection(ZCalcManager& manager)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("CalculationManager"));
    document.appendChild(element);
    manager.Save(element);
    return document.toString(-1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QDomDocument document;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (!ZXmlDocumentReader::Read(input, 1 << 20, document))
        return 0;
    ZDataRepository::CreateInstance();
    ZCalcManager::CreateInstance();
    ZCalcManager& manager = *ZCalcManager::Instance();
    QDomElement section = document.documentElement();
    manager.Load(section);
    for (int scopeId : { 0, 1, 2 }) {
        ZCalcScopeContainer* scope = manager.GetScope(scopeId);
        if (scope && scope->GetLineCount() > ZCalcScopeContainer::MaxLines)
            std::abort();
    }
    const QString saved = SavedSection(manager);
    QDomDocument again;
    if (!again.setContent(saved))
        std::abort();
    QDomElement reread = again.documentElement();
    manager.Load(reread);
    if (SavedSection(manager) != saved)
        std::abort();
    ZCalcManager::DestroyInstance();
    ZDataRepository::DestroyInstance();
    return 0;
}
