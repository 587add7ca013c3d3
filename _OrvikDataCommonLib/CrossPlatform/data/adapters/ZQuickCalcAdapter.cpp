/*
 * Passes dependent values through one fixed function on their way along the adapter chain. Reads
 * fetch from mUpstream first and then run the processor's Apply on the result; edits run
 * ApplyInverse on a copy and hand that to mUpstreamEdit, so a value written reads back in the form
 * the user entered. The kind selects the processor and is what gets saved, loaded and put in the
 * token. Kinds without a processor share one static default object, which is why each delete is
 * guarded by a comparison with it. The label texts at the end are static and common to all
 * adapters.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcProcessor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>
#include <QMap>

using namespace ZData;

namespace {
// Shared by every adapter of an unknown kind; never deleted.
ZQuickCalcProcessor& DefaultProcessor()
{
    // Built on first use, so it exists even when an adapter is constructed during static
    // initialization.
    static ZQuickCalcProcessor processor;
    return processor;
}

// Never returns null, so mProcessor can be used unchecked. The result belongs to the caller unless
// it is the shared default: kind 2 gives a new cubing processor, kind 8 the shared one.
ZQuickCalcProcessor* ProcessorFor(int32_t kind)
{
    ZQuickCalcProcessor* processor = ZQuickCalcProcessor::Create(kind);
    return processor ? processor : &DefaultProcessor();
}
} // namespace

const QString ZQuickCalcAdapter::KindAttribute = QStringLiteral("QuickCalcType");

ZQuickCalcAdapter::ZQuickCalcAdapter()
    : ZDataAdapter(DefaultRank)
    , mProcessor(&DefaultProcessor())
    , mKind(-1)
{
}

ZQuickCalcAdapter::ZQuickCalcAdapter(uint32_t rank, int32_t kind)
    : ZDataAdapter(rank)
    , mProcessor(ProcessorFor(kind))
    , mKind(kind)
{
}

ZQuickCalcAdapter::~ZQuickCalcAdapter()
{
    // The default processor is a static object, and deleting it would break every other adapter
    // that points to it.
    if (mProcessor != &DefaultProcessor())
        delete mProcessor;
}

void ZQuickCalcAdapter::SetKind(int32_t kind)
{
    // The old processor is released last, so mProcessor points to a live object throughout, even
    // if creating the new one throws.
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
    // An upstream error is returned before Apply, because out may then hold no value worth
    // converting. With kind 1, a stored 3 is read as 9.
    return result != NoError ? result : mProcessor->Apply(out);
}

uint32_t ZQuickCalcAdapter::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    if (!mUpstream)
        return NoDataConnection;
    const uint32_t result = mUpstream->GetValues(first, count, out);
    if (result != NoError)
        return result;
    // Converts everything in out, not just the first count entries, so the vector must hold this
    // block and nothing else.
    for (ZDataValue& value : out)
        mProcessor->Apply(value);
    return NoError;
}

uint32_t ZQuickCalcAdapter::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    if (!mUpstream)
        return NoDataConnection;
    // The position x goes upstream as given, since only dependent values pass through the
    // function.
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
    // Upstream adapters adjust first, the same order as in reading; swapping the two steps would
    // give a different result for functions such as the square. Without upstream the function is
    // still applied.
    if (mUpstream)
        mUpstream->AdjustValue(value);
    mProcessor->Apply(value);
}

ZDataValue ZQuickCalcAdapter::Inverse(const ZDataValue& value) const
{
    // The shared default processor refuses (12) and leaves the value as written.
    ZDataValue stored = value;
    mProcessor->ApplyInverse(stored);
    return stored;
}

QVector<ZDataValue> ZQuickCalcAdapter::Inverse(const QVector<ZDataValue>& values) const
{
    // The copy keeps the caller's vector as it was. QVector shares its data until the loop writes
    // to it, and then only the copy changes.
    QVector<ZDataValue> stored = values;
    for (ZDataValue& value : stored)
        mProcessor->ApplyInverse(value);
    return stored;
}

uint32_t ZQuickCalcAdapter::SetValueAt(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    // Only the dependent value is inverted. With kind 2, writing 8 stores 2, which GetValue cubes
    // back to 8.
    return mUpstreamEdit ? mUpstreamEdit->SetValueAt(index, independent, Inverse(dependent))
                         : NoDataConnection;
}

uint32_t ZQuickCalcAdapter::SetValueAtIndependent(const ZDataValue& independent, const ZDataValue& dependent)
{
    return mUpstreamEdit ? mUpstreamEdit->SetValueAtIndependent(independent, Inverse(dependent))
                         : NoDataConnection;
}

uint32_t ZQuickCalcAdapter::AppendValue(const ZDataValue& independent, const ZDataValue& dependent)
{
    return mUpstreamEdit ? mUpstreamEdit->AppendValue(independent, Inverse(dependent)) : NoDataConnection;
}

uint32_t ZQuickCalcAdapter::WriteValueAt(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    return mUpstreamEdit ? mUpstreamEdit->WriteValueAt(index, independent, Inverse(dependent))
                         : NoDataConnection;
}

uint32_t ZQuickCalcAdapter::ReplaceValueAt(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    return mUpstreamEdit ? mUpstreamEdit->ReplaceValueAt(index, independent, Inverse(dependent))
                         : NoDataConnection;
}

uint32_t ZQuickCalcAdapter::AppendValues(
    const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    return mUpstreamEdit ? mUpstreamEdit->AppendValues(independents, Inverse(dependents)) : NoDataConnection;
}

uint32_t ZQuickCalcAdapter::WriteBlocks(
    uint32_t index, const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    // Both vectors keep their lengths, so each independent value still lines up with its inverted
    // dependent one.
    return mUpstreamEdit ? mUpstreamEdit->WriteBlocks(index, independents, Inverse(dependents))
                         : NoDataConnection;
}

uint32_t ZQuickCalcAdapter::WriteValues(
    uint32_t index, const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    return mUpstreamEdit ? mUpstreamEdit->WriteValues(index, independents, Inverse(dependents))
                         : NoDataConnection;
}

uint32_t ZQuickCalcAdapter::WriteDependentValues(uint32_t index, const QVector<ZDataValue>& dependents)
{
    return mUpstreamEdit ? mUpstreamEdit->WriteDependentValues(index, Inverse(dependents)) : NoDataConnection;
}

ZDataAdapter* ZQuickCalcAdapter::Clone()
{
    // The copy builds its own processor from the kind; sharing the pointer would lead to a double
    // delete. Upstream links are not carried over.
    return new ZQuickCalcAdapter(mRank, mProcessor->GetType());
}

void ZQuickCalcAdapter::GetAdapterToken(ZAdapterToken& token)
{
    token = ZAdapterToken(0, TypeQuickCalc, int32_t(mRank), QVariant(int(mKind)), QVariant(0.0), QVariant());
}

void ZQuickCalcAdapter::SetParameter1(const QVariant& value)
{
    // A variant that does not convert to a number gives 0, a kind without a processor, so the
    // shared default is used.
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
    // Goes through SetKind rather than setting mKind, so that the processor changes along with the
    // kind.
    SetKind(XmlIntAttributeOr(element, KindAttribute, 0));
}

namespace {
struct LabelTexts
{
    QMap<int32_t, QString> templates;
    // Read as a set of single characters, not as one piece of text to search for.
    QString unitOperators;
    QString unitWrapper;
};

LabelTexts& Labels()
{
    static LabelTexts texts;
    return texts;
}
} // namespace

void ZQuickCalcAdapter::SetQuickCalcTemplate(int32_t kind, const QString& text)
{
    Labels().templates.insert(kind, text);
}

void ZQuickCalcAdapter::SetQuickCalcUnitOperators(const QString& text)
{
    Labels().unitOperators = text;
}

void ZQuickCalcAdapter::SetQuickCalcUnitWrapper(const QString& text)
{
    Labels().unitWrapper = text;
}

QString ZQuickCalcAdapter::QuickCalcText(int32_t kind, const QString& text, bool isUnit)
{
    if (isUnit) {
        // A negated quantity keeps its unit; a logarithm has none.
        if (kind == 6 || text.isEmpty())
            return text;
        if (kind == 7)
            return QString();
    }
    const LabelTexts& labels = Labels();
    const auto found = labels.templates.constFind(kind);
    // A kind without a template leaves the label as it is.
    if (found == labels.templates.constEnd())
        return text;
    QString inner = text;
    if (isUnit) {
        // Quantities are never wrapped, only units. With template "%1^2", operators "/" and
        // wrapper "(%1)", the unit "N/mm" becomes "(N/mm)^2", while "mm" becomes "mm^2".
        for (const QChar character : labels.unitOperators)
            if (text.contains(character)) {
                // A compound unit is wrapped so the power applies to all of it.
                inner = QString(labels.unitWrapper).replace(QStringLiteral("%1"), text);
                break;
            }
    }
    // Works on a copy, because replace() changes the string it is called on and the stored
    // template must keep its "%1".
    return QString(found.value()).replace(QStringLiteral("%1"), inner);
}
