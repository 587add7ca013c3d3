// A data set read back from an experiment: the bytes up to the first NUL are the data set's element of
// main.xml, the bytes after it (when there is a NUL) the value file "data/value.tmp" of a private
// staging folder, which the saved storages may name. The loaded data set is read, appended to and saved.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/xml/ZXmlDocumentReader.h"
#include "fuzz/StagedDocumentInput.h"
#include "tests/support/data/StubDataSetContainer.h"

#include <QDomDocument>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {
constexpr uint32_t kLargestRead = 4096;

class Container : public StubDataSetContainer
{
public:
    Container()
    {
        mPreferred = true;
        mPreferredColor = 0xFF00FF00u;
    }
};

class ParameterControl : public ZData::IDataParameterControl
{
public:
    bool HasRun(uint32_t) override { return false; }
    int32_t SetValue(uint32_t, const QUuid&, const QVariant&) override { return 5; }
};

void ReadSome(ZDataSet& dataSet)
{
    const uint32_t total = dataSet.GetCount();
    QVector<ZDataValue> values;
    QVector<ZTextValue> texts;
    uint32_t count = std::min(total, kLargestRead);
    dataSet.GetValues(0, count, values);
    count = std::min(total, kLargestRead);
    dataSet.GetIndependentValues(0, count, values);
    count = std::min(total, kLargestRead);
    dataSet.GetDisplayValues(0, count, texts);
    if (total > kLargestRead) {
        count = kLargestRead;
        dataSet.GetValues(total - kLargestRead, count, values);
    }
    ZDataValue value;
    uint32_t index = 0;
    dataSet.GetLastValue(value);
    dataSet.GetValueAt(ZDataValue::MakeSet(1.0), index, value);
    dataSet.FindIndex(ZDataValue::MakeSet(0.5), true, false);
    dataSet.GetCompletedCount();
    dataSet.IsIndependentEvenlySpaced();
    dataSet.GetIndependentInterval();
    dataSet.GetCacheKind();
    dataSet.GetSymbol();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ParameterControl control;
    static const bool registered = (ZData::IDataParameterControl::Register(&control), true);
    Q_UNUSED(registered);

    const StagedInputScope staged;
    QDomDocument document;
    if (!ReadStagedDocument(data, size, document))
        return 0;
    QDomElement element = document.documentElement();
    {
        Container container;
        ZDataSet dataSet(&container);
        dataSet.Load(element);
        ReadSome(dataSet);
        dataSet.AppendValue(ZDataValue::MakeSet(1.0), ZDataValue::MakeSet(2.0));
        QDomDocument saved;
        QDomElement savedElement = saved.createElement(QStringLiteral("DataSet"));
        saved.appendChild(savedElement);
        dataSet.Save(savedElement);
        // Loading again over the loaded segments replaces them.
        dataSet.Load(element);
        ReadSome(dataSet);
    }
    return 0;
}
