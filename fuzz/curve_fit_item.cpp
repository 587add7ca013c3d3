// A curve fit's saved element from outside: the bytes are a document read through the bounded
// document reader, whose root stands for the "ZRSCurveFit" element. It loads into a fit item made for
// the type the root names (a linear fit when it names no known one) over a test renderer's bundle, and
// the saved form is read into a second item. Whatever the file says, the type, the term count within
// its range, the built descriptions and finite parameter values stay; anything else aborts.
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "framework/core/xml/ZXmlDocumentReader.h"
#include "tests/support/renderers/CurveFitTestRenderer.h"

#include <QDomDocument>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr qint64 LargestInput = 64 * 1024;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void EnsureFitRepository()
{
    static const bool made = [] {
        ZDataRepository::CreateInstance();
        return true;
    }();
    (void)made;
}

void RequireSound(const ZCurveFitDisplayItem& item, int32_t type, int descriptions)
{
    Require(item.GetFitType() == type);
    Require(item.GetCountOfTerms() >= item.GetMinimumTerms() || !item.HasVariableTermCount());
    Require(item.GetCountOfTerms() <= item.GetMaximumTerms() || !item.HasVariableTermCount());
    Require(item.GetParameterDescriptions().size() == descriptions);
    for (const ZCurveFitParameter& parameter : item.GetInitialParameters())
        Require(std::isfinite(parameter.mValue));
    for (const ZCurveFitParameter& parameter : item.GetDefaultParameters())
        Require(std::isfinite(parameter.mValue));
    for (const ZCurveFitParameter& parameter : item.GetFittedParameters())
        Require(std::isfinite(parameter.mValue));
    for (int line = 0; line < item.GetCountOfResults(); ++line)
        Require(std::isfinite(item.GetResultValue(line)));
}

void LoadInto(ZData::IDataBundle2D* bundle, int32_t type, const QDomElement& element, QDomDocument& saved)
{
    CurveFitTestRenderer renderer(nullptr, nullptr);
    ZCurveFitDisplayItem item(
        nullptr, bundle, &renderer, nullptr, nullptr, nullptr, nullptr, nullptr, type, true);
    const int descriptions = item.GetParameterDescriptions().size();
    item.Load(element);
    RequireSound(item, type, descriptions);
    QDomElement root = saved.createElement(QStringLiteral("ZRSCurveFit"));
    saved.appendChild(root);
    item.Save(root);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, LargestInput, document))
        return 0;
    EnsureFitRepository();
    ZDataRepository* repository = ZDataRepository::Instance();
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    bool known = false;
    int32_t type
        = document.documentElement().attribute(QLatin1String(ZCurveFitDisplayItem::FitTypeKey)).toInt(&known);
    // The renderer makes no item for a type that is no fit; the saved rest still goes to a fit.
    if (!known || !ZCurveFitDisplayItem::IsKnownFitType(type) || type == 16)
        type = 1;
    QDomDocument first;
    LoadInto(bundle, type, document.documentElement(), first);
    QDomDocument second;
    LoadInto(bundle, type, first.documentElement(), second);
    repository->DeleteBundle(bundle);
    return 0;
}
