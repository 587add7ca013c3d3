// Saved calculator scopes as an experiment file holds them: each input is read, through the document
// reader's bounds, as a "Container" element into the empty scope 1 of a fresh front end whose scope 2
// holds the constants and whose repository has two sources; loading recalculates the lines. The scope
// keeps within its line cap, and saving it gives a well-formed document that loads again.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "framework/core/xml/ZXmlDocumentReader.h"
#include "tests/support/calculator/FormulaFrontEnd.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void EnsureScopeRepository()
{
    static const bool made = [] {
        ZDataRepository::CreateInstance();
        // The corpus names them by these EUIDs.
        const char* names[] = { "Voltage", "Current" };
        for (int i = 0; i < 2; ++i) {
            auto* source = new TestDataMeasurement(
                1000, QUuid(QStringLiteral("{5e000000-0000-4000-8000-00000000000%1}").arg(i + 1)));
            source->SetLongName(QString::fromLatin1(names[i]));
            ZDataRepository::Instance()->AddDataSource(source);
        }
        return true;
    }();
    (void)made;
}

QString SavedContainer(ZCalcScopeContainer& scope)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Container"));
    document.appendChild(element);
    scope.Save(element);
    return document.toString(-1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureScopeRepository();
    QDomDocument document;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (!ZXmlDocumentReader::Read(input, 1 << 20, document))
        return 0;
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer* constants = frontEnd.Scope(2);
    for (const char* name : { "\xCF\x80", "e" }) {
        ZCalcSymbol* constant = constants->LookupSymbol(name);
        constant->stype = ZCalcSymbol::Constant;
        constant->value = name[0] == 'e' ? 2.718281828459045 : 3.141592653589793;
    }
    ZCalcScopeContainer& scope = *frontEnd.Scope(1);
    scope.Load(document.documentElement());
    if (scope.GetLineCount() > ZCalcScopeContainer::MaxLines || scope.GetSerializationContext())
        std::abort();
    const QString saved = SavedContainer(scope);
    QXmlStreamReader reader(saved);
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        std::abort();
    QDomDocument again;
    if (!again.setContent(saved))
        std::abort();
    frontEnd.Parser().ResetParse();
    scope.Clear(false);
    scope.Load(again.documentElement());
    return 0;
}
