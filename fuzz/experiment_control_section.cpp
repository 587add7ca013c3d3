// The experiment control section of an experiment: the bytes are the "ExperimentControl" element, read
// through the bounded document reader into the controller, saved and loaded back twice; every
// settings entry's conditions then watch and stop watching.
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "framework/core/xml/ZXmlDocumentReader.h"
#include "tests/support/xml/DomComparison.h"

#include <QDomDocument>

#include <cstddef>
#include <cstdint>

namespace {
QByteArray SavedBytes(ZExperimentControl& control)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("ExperimentControl"));
    document.appendChild(root);
    control.Save(root);
    return document.toByteArray();
}

void LoadBytes(ZExperimentControl& control, const QByteArray& bytes)
{
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, ZXmlDocumentReader::DefaultMaximumSize, document))
        return;
    QDomElement root = document.documentElement();
    control.Load(root);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    ZExperimentControl* control = ZExperimentControl::Instance();
    control->Initialize();
    LoadBytes(*control, bytes);
    // A code outside the tables is saved as its bad-value name, which reads back as 0: from the second
    // save on, saving and loading change nothing.
    LoadBytes(*control, SavedBytes(*control));
    const QByteArray saved = SavedBytes(*control);
    LoadBytes(*control, saved);
    QDomDocument first;
    QDomDocument second;
    // Attributes come in no fixed order: the two saves are compared as documents.
    if (first.setContent(saved) && second.setContent(SavedBytes(*control))
        && !SameElement(first.documentElement(), second.documentElement()))
        __builtin_trap();
    for (int id = -2; id < 64; ++id) {
        ExperimentControls::IExperimentSettings* settings = control->FindSettings(id);
        if (!settings)
            continue;
        settings->GetStartCondition().BeginWatching();
        settings->GetStopCondition().EndWatching();
    }
    control->Cleanup();
    return 0;
}
