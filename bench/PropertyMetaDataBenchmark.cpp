// The metadata cost of building a property view, per property of a 30-property object: the object's
// GetMetaData (the record, its XML text and the text's self-check) and the build's readings of the text
// (the facing test, the category, the top-level flag and the attributes), read from one parse into an
// attribute map; and the same with a parse per question, as the build's helpers alone would do. Both
// against one QDomDocument::setContent of the same text.
#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "bench/BenchGuiApplication.h"
#include "tests/support/properties/DemoObject.h"

#include <QDomDocument>
#include <QMetaProperty>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

QStringList DemoPropertyNames(const QObject& object)
{
    QStringList names;
    const QMetaObject* meta = object.metaObject();
    for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index)
        names << QString::fromLatin1(meta->property(index).name());
    return names;
}

// What one build reads of one property's metadata, parsed once.
int ReadOnce(DemoObject& object, const QString& name)
{
    const QString xml = PropertyUtils::InvokeGetMetaData(&object, object.metaObject(), name);
    if (xml.isEmpty())
        return 0;
    const ZMetaDataAttributes attributes = ZMetaDataAttributes::Read(name, xml);
    int found = attributes.IsFacing(1) ? 1 : 0;
    found += attributes.Value(QStringLiteral("Category")).size();
    found += attributes.Value(QStringLiteral("IsTopLevelItem")).size();
    for (const auto& element : attributes.Elements())
        found += element.second.size();
    return found;
}

// The same, parsing the text for each question.
int ReadPerQuestion(DemoObject& object, const QString& name)
{
    const QString xml = PropertyUtils::InvokeGetMetaData(&object, object.metaObject(), name);
    if (xml.isEmpty())
        return 0;
    int found = PropertyUtils::IsFacing(name, xml, 1) ? 1 : 0;
    found += PropertyUtils::GetMetaDataAttribute(name, xml, QStringLiteral("Category")).size();
    found += PropertyUtils::GetMetaDataAttribute(name, xml, QStringLiteral("IsTopLevelItem")).size();
    QDomDocument document(QStringLiteral("tmpXML"));
    document.setContent(xml);
    for (QDomElement e = document.firstChildElement(name).firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        found += e.text().size();
    return found;
}

void ReadEveryProperty(benchmark::State& state, int (*read)(DemoObject&, const QString&))
{
    BenchGuiApplication();
    DemoObject object;
    const QStringList names = DemoPropertyNames(object);
    for (auto _ : state) {
        for (const QString& name : names)
            benchmark::DoNotOptimize(read(object, name));
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}

void PropertyMetaData(benchmark::State& state)
{
    ReadEveryProperty(state, &ReadOnce);
}
BENCHMARK(PropertyMetaData)->Unit(benchmark::kMicrosecond);

void PropertyMetaDataPerQuestion(benchmark::State& state)
{
    ReadEveryProperty(state, &ReadPerQuestion);
}
BENCHMARK(PropertyMetaDataPerQuestion)->Unit(benchmark::kMicrosecond);

void PropertyMetaData_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    DemoObject object;
    QStringList texts;
    for (const QString& name : DemoPropertyNames(object)) {
        const QString xml = PropertyUtils::InvokeGetMetaData(&object, object.metaObject(), name);
        if (!xml.isEmpty())
            texts << xml;
    }
    for (auto _ : state) {
        for (const QString& xml : texts) {
            QDomDocument document;
            benchmark::DoNotOptimize(document.setContent(xml));
        }
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(PropertyMetaData_Baseline)->Unit(benchmark::kMicrosecond);

void PropertyMetaDataPerQuestion_Baseline(benchmark::State& state)
{
    PropertyMetaData_Baseline(state);
}
BENCHMARK(PropertyMetaDataPerQuestion_Baseline)->Unit(benchmark::kMicrosecond);

} // namespace
