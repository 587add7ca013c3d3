#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcProcessor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QDomElement>

using namespace ZData;

namespace
{
// Shared by every adapter of an unknown kind; never deleted.
ZQuickCalcProcessor& DefaultProcessor()
{
    static ZQuickCalcProcessor processor;
    return processor;
}

ZQuickCalcProcessor* ProcessorFor(int32_t kind)
{
    ZQuickCalcProcessor* processor = ZQuickCalcProcessor::Create(kind);
    return processor ? processor : &DefaultProcessor();
}
} // namespace

const QString ZQuickCalcAdapter::KindAttribute = QStringLiteral("QuickCalcType");

ZQuickCalcAdapter::ZQuickCalcAdapter() : ZDataAdapter(DefaultRank), mProcessor(&DefaultProcessor()), mKind(-1) {}

ZQuickCalcAdapter::ZQuickCalcAdapter(uint32_t rank, int32_t kind)
    : ZDataAdapter(rank), mProcessor(ProcessorFor(kind)), mKind(kind)
{
}

ZQuickCalcAdapter::~ZQuickCalcAdapter()
{
    if (mProcessor != &DefaultProcessor())
        delete mProcessor;
}

void ZQuickCalcAdapter::SetKind(int32_t kind)
{
    ZQuickCalcProcessor* old = mProcessor;
    mKind = kind;
    mProcessor = ProcessorFor(kind);
    if (old != &DefaultProcessor())
        delete old;
}

uint32_t ZQuickCalcAdapter::GetValue(uint32_t index, ZDataValue& out)
{
    if (!mUpstream)
        return NoDataConnection;
    const uint32_t result = mUpstream->GetValue(index, out);
    return result != NoError ? result : mProcessor->Apply(out);
}

uint32_t ZQuickCalcAdapter::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    if (!mUpstream)
        return NoDataConnection;
    const uint32_t result = mUpstream->GetValues(first, count, out);
    if (result != NoError)
        return result;
    for (ZDataValue& value : out)
        mProcessor->Apply(value);
    return NoError;
}

uint32_t ZQuickCalcAdapter::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    if (!mUpstream)
        return NoDataConnection;
    const uint32_t result = mUpstream->GetValueAt(x, index, out);
    return result != NoError ? result : mProcessor->Apply(out);
}

uint32_t ZQuickCalcAdapter::GetLastValue(ZDataValue& out)
{
    if (!mUpstream)
        return NoDataConnection;
    const uint32_t result = mUpstream->GetLastValue(out);
    return result != NoError ? result : mProcessor->Apply(out);
}

uint32_t ZQuickCalcAdapter::MapValue(const ZDataValue& in, ZDataValue& out)
{
    if (!mUpstream)
        return NoDataConnection;
    const uint32_t result = mUpstream->MapValue(in, out);
    return result != NoError ? result : mProcessor->Apply(out);
}

void ZQuickCalcAdapter::AdjustValue(ZDataValue& value)
{
    if (mUpstream)
        mUpstream->AdjustValue(value);
    mProcessor->Apply(value);
}

ZDataAdapter* ZQuickCalcAdapter::Clone()
{
    return new ZQuickCalcAdapter(mRank, mProcessor->GetType());
}

void ZQuickCalcAdapter::GetAdapterToken(ZAdapterToken& token)
{
    token = ZAdapterToken(0, TypeQuickCalc, int32_t(mRank), QVariant(int(mKind)), QVariant(0.0), QVariant());
}

void ZQuickCalcAdapter::SetParameter1(const QVariant& value)
{
    SetKind(value.toInt());
}

void ZQuickCalcAdapter::Save(QDomElement& element)
{
    ZDataAdapter::Save(element);
    element.setAttribute(KindAttribute, QString::number(mKind));
}

void ZQuickCalcAdapter::Load(QDomElement& element)
{
    ZDataAdapter::Load(element);
    bool ok = false;
    const int kind = element.attribute(KindAttribute).toInt(&ok, 10);
    SetKind(ok ? kind : 0);
}
