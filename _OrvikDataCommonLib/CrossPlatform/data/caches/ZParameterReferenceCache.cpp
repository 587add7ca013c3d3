/*
 * Resolves a run or trial number to the value of one parameter by asking the installed services,
 * and writes through the same services. The getters turn the QVariant they receive into a number
 * with ToDataValue or into text with toString; the setters build theirs with ValueVariant or
 * TextVariant. Runs are addressed by number, while a trial's number is first translated to its
 * record id. Without services, each of these calls answers UndefinedResult.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZParameterReferenceCache.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>

#include <cmath>

// Both names are part of the saved format: after a rename, Load would take its defaults for
// elements saved under the old name.
const QString ZParameterReferenceCache::DataMeasSourceTypeAttribute = QStringLiteral("DataMeasSourceType");
const QString ZParameterReferenceCache::DataParamCacheTypeAttribute = QStringLiteral("DataParamCacheType");

namespace {
// The manager's answer when a run or trial has no value for the parameter.
constexpr int32_t kNoValueForRecord = 10;

// A double is taken as it is; other types go through their text, so an integer 7 becomes "7" and
// is parsed back to 7.0.
uint32_t ToDataValue(const QVariant& value, ZDataValue& out)
{
    if (value.isNull()) {
        out = ZDataValue();
        return ZData::NoError;
    }
    if (value.type() == QVariant::Double) {
        out = ZDataValue::MakeSet(value.toDouble());
        return ZData::NoError;
    }
    // A blank text (an empty comment, as a saved experiment gives it back) is no value, not 0.
    const QString text = value.toString();
    if (text.trimmed().isEmpty()) {
        out = ZDataValue();
        return ZData::NoError;
    }
    bool ok = false;
    const double number = ZTextValue::ParseNumber(text, ok);
    // Text that does not parse gives an unset value together with InvalidValue, which tells it
    // apart from a blank one.
    out = ok ? ZDataValue::MakeSet(number) : ZDataValue();
    return ok ? ZData::NoError : ZData::InvalidValue;
}

// An unset value or a blank text is the parameter's empty value, as a run's row starts with.
QVariant ValueVariant(const ZDataValue& value)
{
    if (value.IsUnset())
        return QVariant();
    // An imaginary value is handed over as NaN rather than as its stored number.
    return QVariant(value.IsImaginary() ? std::nan("") : value.GetValue());
}

QVariant TextVariant(const ZTextValue& text)
{
    // Trimming just decides whether the text is blank: " 5 " is handed over with its spaces, while
    // "  " becomes the empty value.
    return text.GetState() != 0 && !text.GetText().trimmed().isEmpty() ? QVariant(text.GetText())
                                                                       : QVariant();
}

// Fetched afresh for each call because the services are not owned and may be null; method names
// the caller in the log line.
IReferenceCacheServices* Services(const char* method)
{
    IReferenceCacheServices* services = ZBaseReferenceCache::GetServices();
    if (!services)
        qDebug().noquote()
            << QStringLiteral("ZParameterReferenceCache::%1 : no parameter manager").arg(method);
    return services;
}
} // namespace

ZParameterReferenceCache::ZParameterReferenceCache(
    const QUuid& id, int32_t dataMeasSourceType, int32_t dataParamCacheType)
    : mSourceID(id)
    , mDataMeasSourceType(dataMeasSourceType)
    , mDataParamCacheType(dataParamCacheType)
{
}

void ZParameterReferenceCache::Save(QDomElement& element)
{
    ZBaseReferenceCache::Save(element);
    XmlWriteIntAttribute(element, DataMeasSourceTypeAttribute, mDataMeasSourceType);
    XmlWriteIntAttribute(element, DataParamCacheTypeAttribute, mDataParamCacheType);
}

void ZParameterReferenceCache::Load(QDomElement& element)
{
    ZBaseReferenceCache::Load(element);
    // A missing or malformed id gives the null QUuid.
    mSourceID = QUuid(element.attribute(SourceIdAttribute));
    // Reset first, so a value from before the load cannot survive an element without the
    // attribute.
    mDataMeasSourceType = 0;
    XmlReadIntAttribute(element, DataMeasSourceTypeAttribute, mDataMeasSourceType);
    int cacheType = NumberParameter;
    // An element without a cache type loads as a number column.
    mDataParamCacheType = XmlReadIntAttribute(element, DataParamCacheTypeAttribute, cacheType)
        ? cacheType
        : int32_t(NumberParameter);
    // Must come last: resolving asks for the parameter mSourceID names, so the id has to be read
    // by then. True resolves every row again, because answers kept earlier may belong to the
    // former id.
    KeepAnswers(true);
}

void ZParameterReferenceCache::SaveKind(QDomElement& element) const
{
    element.setAttribute(KindAttribute, ParameterKind);
}

std::unique_ptr<ZStorageCacheBase> ZParameterReferenceCache::CreateEmpty() const
{
    // The new cache refers to the same parameter and reads it the same way, but starts without
    // rows.
    return std::make_unique<ZParameterReferenceCache>(mSourceID, mDataMeasSourceType, mDataParamCacheType);
}

uint32_t ZParameterReferenceCache::GetRunValue(uint32_t run, ZDataValue& out)
{
    IReferenceCacheServices* services = Services("GetRunValue");
    QVariant value;
    // The null test stands first so that missing services are not called. On this return out keeps
    // what the caller passed in.
    if (!services || services->GetValueByNumber(mSourceID, run, value) != 0)
        return ZData::UndefinedResult;
    // Can still answer InvalidValue, when the parameter holds text that is not a number.
    return ToDataValue(value, out);
}

uint32_t ZParameterReferenceCache::GetRunText(uint32_t run, ZTextValue& out)
{
    IReferenceCacheServices* services = Services("GetRunText");
    QVariant value;
    if (!services || services->GetValueByNumber(mSourceID, run, value) != 0)
        return ZData::UndefinedResult;
    // Numbers become text here too: a stored 2.5 reads as "2.5".
    out.SetText(value.toString());
    return ZData::NoError;
}

uint32_t ZParameterReferenceCache::GetTrialValue(uint32_t trial, ZDataValue& out)
{
    IReferenceCacheServices* services = Services("GetTrialValue");
    if (!services)
        return ZData::UndefinedResult;
    QVariant value;
    const int32_t result = services->GetValueForRecord(mSourceID, services->GetTrialID(trial), value);
    // Code 10 is an answer, not a failure: the trial reads as unset with NoError, while other
    // nonzero codes give UndefinedResult.
    if (result == kNoValueForRecord) {
        out = ZDataValue();
        return ZData::NoError;
    }
    if (result != 0)
        return ZData::UndefinedResult;
    return ToDataValue(value, out);
}

uint32_t ZParameterReferenceCache::GetTrialText(uint32_t trial, ZTextValue& out)
{
    IReferenceCacheServices* services = Services("GetTrialText");
    if (!services)
        return ZData::UndefinedResult;
    QVariant value;
    const int32_t result = services->GetValueForRecord(mSourceID, services->GetTrialID(trial), value);
    if (result == kNoValueForRecord) {
        // Cleared because out may still hold the text of another row.
        out.Clear();
        return ZData::NoError;
    }
    if (result != 0)
        return ZData::UndefinedResult;
    out.SetText(value.toString());
    return ZData::NoError;
}

uint32_t ZParameterReferenceCache::SetRunValue(uint32_t run, const ZDataValue& value)
{
    IReferenceCacheServices* services = Services("SetRunValue");
    // The run number goes before the source id here, the reverse of GetValueByNumber. An unset
    // value is passed on as a null QVariant, which empties the parameter instead of being refused.
    if (!services || services->SetValueByNumber(run, mSourceID, ValueVariant(value)) != 0)
        return ZData::UndefinedResult;
    return ZData::NoError;
}

uint32_t ZParameterReferenceCache::SetRunText(uint32_t run, const ZTextValue& text)
{
    IReferenceCacheServices* services = Services("SetRunText");
    // The text is handed over as text even for a number parameter; ToDataValue can parse it when
    // it is read as a value.
    if (!services || services->SetValueByNumber(run, mSourceID, TextVariant(text)) != 0)
        return ZData::UndefinedResult;
    return ZData::NoError;
}

uint32_t ZParameterReferenceCache::SetTrialValue(uint32_t trial, const ZDataValue& value)
{
    IReferenceCacheServices* services = Services("SetTrialValue");
    // The trial is looked up after the null test has passed; the order of the two conditions
    // matters.
    if (!services
        || services->SetValueForRecord(mSourceID, services->GetTrialID(trial), ValueVariant(value)) != 0)
        return ZData::UndefinedResult;
    return ZData::NoError;
}

uint32_t ZParameterReferenceCache::SetTrialText(uint32_t trial, const ZTextValue& text)
{
    IReferenceCacheServices* services = Services("SetTrialText");
    if (!services
        || services->SetValueForRecord(mSourceID, services->GetTrialID(trial), TextVariant(text)) != 0)
        return ZData::UndefinedResult;
    return ZData::NoError;
}
