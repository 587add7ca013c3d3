#include "hardware/catalog/ZHWResourceInfo.h"

#include "hardware/catalog/DatasheetCatalogNames.h"
#include "hardware/catalog/ZDatasheetCatalog.h"

#include "framework/core/files/ReadAtMost.h"
#include "framework/core/language/LanguageCode.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/paths/ZPathConfinement.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

using namespace DatasheetCatalogNames;

namespace {

// Marker appended to a sensor tag that has no text in the current language.
const QString MissingSensorStringMarker = QStringLiteral("*");

bool ReadStrictInt(const QString& text, int& value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

ZHWResourceInfo::ZHWResourceInfo(ZDatasheetCatalog& catalog)
    : mCatalog(catalog)
    , mLanguageCode(DefaultLanguageCode)
{
    mCatalog.SetTranslator(this);
}

ZHWResourceInfo::~ZHWResourceInfo()
{
    if (mCatalog.GetTranslator() == this)
        mCatalog.SetTranslator(nullptr);
}

ZHWResourceInfo& ZHWResourceInfo::Instance()
{
    static ZHWResourceInfo* info = [] {
        auto* created = new ZHWResourceInfo(ZDatasheetCatalog::Instance());
        created->BuildStringMaps();
        return created;
    }();
    return *info;
}

bool ZHWResourceInfo::BuildStringMaps(const QString& languageCode)
{
    if (IsLanguageCode(languageCode)) {
        mLanguageCode = languageCode.toLower();
    } else {
        qWarning("ZHWResourceInfo::BuildStringMaps : language code \"%s\" refused; using \"%s\"",
            qPrintable(languageCode), qPrintable(DefaultLanguageCode));
        mLanguageCode = DefaultLanguageCode;
    }
    return LoadStringFile();
}

bool ZHWResourceInfo::BuildStringMaps()
{
    // The selected user-interface language decides once one is selected.
    const QString selected = ZLocaleSettings::GetLanguageAbbreviation();
    if (IsLanguageCode(selected))
        mLanguageCode = selected.toLower();
    return LoadStringFile();
}

bool ZHWResourceInfo::LoadStringFile()
{
    // The datasheet strings live under the common resource path when the start-up records one.
    const QString common = GetCommonResourcePath();
    const QString root = common.isEmpty() ? ZDatasheetCatalog::GetResourceFolder() : common;
    const QString folder = root + QLatin1Char('/') + StringsFolder + QLatin1Char('/');
    QFile file(folder + StringFilePrefix + mLanguageCode + StringFileSuffix);
    if (!file.exists() && mLanguageCode != DefaultLanguageCode) {
        qWarning("ZHWResourceInfo::BuildStringMaps : no datasheet strings for \"%s\"; using \"%s\"",
            qPrintable(mLanguageCode), qPrintable(DefaultLanguageCode));
        file.setFileName(folder + StringFilePrefix + DefaultLanguageCode + StringFileSuffix);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        ClearStrings();
        qWarning("ZHWResourceInfo::BuildStringMaps : cannot open %s: %s; the string maps are empty",
            qPrintable(file.fileName()), qPrintable(file.errorString()));
        return false;
    }
    return LoadStrings(file);
}

bool ZHWResourceInfo::LoadStrings(QIODevice& device)
{
    ClearStrings();
    QByteArray bytes;
    bool ok = ReadAtMost(device, MaxStringFileBytes, bytes, "ZHWResourceInfo::LoadStrings");
    QDomDocument document;
    if (ok && !ZXmlDocumentReader::Read(bytes, MaxStringFileBytes, document)) {
        qWarning("ZHWResourceInfo::LoadStrings : the string file is not readable; the string maps are empty");
        ok = false;
    }
    const QDomElement root = document.documentElement();
    if (ok && root.tagName() != StringsRootElement) {
        qWarning("ZHWResourceInfo::LoadStrings : root element \"%s\" is not \"%s\"",
            qPrintable(root.tagName()), qPrintable(StringsRootElement));
        ok = false;
    }
    if (ok) {
        const QPair<QString, StringMap*> sections[] = {
            { InterfaceStringsElement, &mInterfaceStrings },
            { SensorStringsElement, &mSensorStrings },
            { MeasurementStringsElement, &mMeasurementStrings },
            { SymbolStringsElement, &mSymbolStrings },
            { DescriptionStringsElement, &mDescriptionStrings },
            { UnitStringsElement, &mUnitStrings },
            { GenericMeasurementStringsElement, &mGenericMeasurementStrings },
        };
        for (const auto& section : sections) {
            const QDomElement parent = root.firstChildElement(section.first);
            for (QDomElement s = parent.firstChildElement(StringElement); !s.isNull();
                 s = s.nextSiblingElement(StringElement)) {
                const QString tag = s.attribute(TagAttribute);
                if (!tag.isEmpty())
                    section.second->insert(tag, s.text());
            }
        }
    }
    mDerivedGeneration = -1;
    return ok;
}

void ZHWResourceInfo::ClearStrings()
{
    mDerivedGeneration = -1;
    for (StringMap* map : { &mInterfaceStrings, &mSensorStrings, &mMeasurementStrings, &mSymbolStrings,
             &mDescriptionStrings, &mUnitStrings, &mGenericMeasurementStrings })
        map->clear();
}

void ZHWResourceInfo::BuildDerivedMaps() const
{
    if (mDerivedGeneration == mCatalog.GetGeneration())
        return;
    mDerivedGeneration = mCatalog.GetGeneration();
    mUnitNameMap.clear();
    mUnitTextMap.clear();
    mGenericTypeByName.clear();
    mGenericTypeTexts.clear();
    // Several generic measurements may share a unit group; a unit belongs to the lowest-numbered one.
    QHash<int, int> typeOfGroup;
    for (const auto& measurement : mCatalog.GetGenericMeasurements()) {
        mGenericTypeTexts.insert(measurement.mName, mGenericMeasurementStrings.value(measurement.mName));
        const QString text = GetGenericMeasurementName(measurement.mId);
        int unit = -1;
        GetDefaultUnitOfGenericType(measurement.mId, unit);
        if (!measurement.mName.isEmpty() && !mGenericTypeByName.contains(text))
            mGenericTypeByName.insert(text, qMakePair(measurement.mId, unit));
        if (measurement.mUnitGroup < 0 || typeOfGroup.contains(measurement.mUnitGroup))
            continue;
        typeOfGroup.insert(measurement.mUnitGroup, measurement.mId);
        const ZDatasheetCatalog::UnitGroupInfo* group = mCatalog.FindUnitGroup(measurement.mUnitGroup);
        for (int code : group->mUnits) {
            const QString name = GetUnitName(code);
            if (!name.isEmpty() && !mUnitNameMap.contains(name))
                mUnitNameMap.insert(name, qMakePair(code, measurement.mId));
        }
    }
    for (int code : mCatalog.GetUnitCodes()) {
        const QString name = GetUnitName(code);
        if (name.isEmpty() || mUnitTextMap.contains(name))
            continue;
        const qint64 type = typeOfGroup.value(code >> 8, 0);
        mUnitTextMap.insert(name, (type << 32) | static_cast<quint32>(code));
    }
}

QString ZHWResourceInfo::Lookup(const StringMap& map, const QString& tag)
{
    const QString text = map.value(tag);
    return text.isEmpty() ? tag : text;
}

QString ZHWResourceInfo::TranslateInterfaceString(const QString& tag) const
{
    return Lookup(mInterfaceStrings, tag);
}

QString ZHWResourceInfo::TranslateSensorString(const QString& tag) const
{
    const QString text = mSensorStrings.value(tag);
    return text.isEmpty() ? tag + MissingSensorStringMarker : text;
}

QString ZHWResourceInfo::TranslateMeasurementString(const QString& tag) const
{
    return Lookup(mMeasurementStrings, tag);
}

QString ZHWResourceInfo::TranslateMeasurementName(const QString& tag) const
{
    return Lookup(mMeasurementStrings, tag);
}

QString ZHWResourceInfo::TranslateSymbolString(const QString& tag) const
{
    return Lookup(mSymbolStrings, tag);
}

QString ZHWResourceInfo::TranslateDescriptionString(const QString& tag) const
{
    return Lookup(mDescriptionStrings, tag);
}

void ZHWResourceInfo::SetMeasurementString(const QString& tag, const QString& text)
{
    mMeasurementStrings.insert(tag, text);
}

QString ZHWResourceInfo::GetSensorName(int sensorId) const
{
    if (!mCatalog.HasSensor(sensorId))
        return QString();
    const QString tag = mCatalog.GetSensorAttribute(sensorId, NameTagAttribute);
    const QString text = mSensorStrings.value(tag);
    // A leading "?" tells callers to prefer the datasheet's own "Name".
    return text.isEmpty() ? QLatin1Char('?') + tag : text;
}

QString ZHWResourceInfo::GetSensorListName(int sensorId) const
{
    if (!mCatalog.HasSensor(sensorId))
        return QString();
    const QString listTag = mCatalog.GetSensorAttribute(sensorId, ListNameTagAttribute);
    if (listTag.isEmpty())
        return GetSensorName(sensorId);
    return TranslateSensorString(listTag);
}

QString ZHWResourceInfo::GetMeasurementName(int sensorId, int measurementId) const
{
    if (!mCatalog.HasMeasurement(sensorId, measurementId))
        return QString();
    return TranslateMeasurementString(
        mCatalog.GetMeasurementAttribute(sensorId, measurementId, NameTagAttribute));
}

QString ZHWResourceInfo::GetInterfaceName(int interfaceType) const
{
    const QString tag = mCatalog.GetInterfaceAttribute(interfaceType, NameTagAttribute);
    if (tag.isEmpty())
        return QStringLiteral("IFace #") + QString::number(interfaceType);
    return TranslateInterfaceString(tag);
}

QString ZHWResourceInfo::GetInterfaceListName(int interfaceType) const
{
    const QString tag = mCatalog.GetInterfaceAttribute(interfaceType, ListNameTagAttribute);
    return tag.isEmpty() ? GetInterfaceName(interfaceType) : TranslateInterfaceString(tag);
}

QString ZHWResourceInfo::GetUnitName(int unitCode) const
{
    // No unit, unitless and user-defined units have no catalog name.
    if (unitCode <= 0 || (unitCode & 0xFF00) == 0x8000)
        return QString();
    const ZDatasheetCatalog::UnitInfo* unit = mCatalog.FindUnitInfo(unitCode);
    if (!unit)
        return QString();
    return Lookup(mUnitStrings, unit->mTag);
}

QString ZHWResourceInfo::GetUnitNameByKey(const QString& unitKey) const
{
    const int code = mCatalog.FindUnit(unitKey);
    return code > 0 ? GetUnitName(code) : QString();
}

QString ZHWResourceInfo::GetGenericMeasurementName(int genericId) const
{
    const ZDatasheetCatalog::GenericMeasurementInfo* measurement
        = mCatalog.FindGenericMeasurementInfo(genericId);
    if (!measurement)
        return QStringLiteral("None");
    return Lookup(mGenericMeasurementStrings, measurement->mName);
}

const QMap<QString, QPair<int, int>>& ZHWResourceInfo::GetUnitNameMap() const
{
    BuildDerivedMaps();
    return mUnitNameMap;
}

const QMap<QString, qint64>& ZHWResourceInfo::GetUnitTextMap() const
{
    BuildDerivedMaps();
    return mUnitTextMap;
}

const QMap<QString, QPair<int, int>>& ZHWResourceInfo::GetGenericTypeByName() const
{
    BuildDerivedMaps();
    return mGenericTypeByName;
}

const QMap<QString, QString>& ZHWResourceInfo::GetGenericTypeTextMap() const
{
    BuildDerivedMaps();
    return mGenericTypeTexts;
}

bool ZHWResourceInfo::GetDefaultUnitOfGenericType(int genericId, int& unit) const
{
    const ZDatasheetCatalog::GenericMeasurementInfo* measurement
        = mCatalog.FindGenericMeasurementInfo(genericId);
    if (!measurement)
        return false;
    const ZDatasheetCatalog::UnitGroupInfo* group = mCatalog.FindUnitGroup(measurement->mUnitGroup);
    if (!group)
        unit = 0;
    else
        unit = group->mDefault >= 0 ? group->mDefault : group->mUnits.value(0, measurement->mUnitGroup * 256);
    return true;
}

QString ZHWResourceInfo::ImageFolder() const
{
    return ZDatasheetCatalog::GetResourceFolder() + QLatin1Char('/') + HardwareImageFolder + QLatin1Char('/');
}

QString ZHWResourceInfo::ImagePathOf(const QString& storedName) const
{
    // Names from the catalog stay inside the image folder; a refused name is a missing picture.
    return storedName.isEmpty() ? QString() : ZPathConfinement::Resolve(ImageFolder(), storedName);
}

QString ZHWResourceInfo::GetIconPath(int catalogId) const
{
    return ImagePathOf(mCatalog.GetSensorAttribute(catalogId, IconAttribute));
}

QString ZHWResourceInfo::GetIcoPath(int catalogId) const
{
    const QString path = GetIconPath(catalogId);
    const QFileInfo info(path);
    return path.isEmpty() ? QString()
                          : info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".ico");
}

QString ZHWResourceInfo::GetAccessoryIconPath(int accessoryKind) const
{
    if (accessoryKind != 2 && accessoryKind != 3 && accessoryKind != 5)
        return QString();
    return ImageFolder() + QStringLiteral("IconADT") + QString::number(accessoryKind)
        + QStringLiteral(".png");
}

QString ZHWResourceInfo::GetOutputIconPath(int outputType) const
{
    if (outputType != 7 && outputType != 12)
        return QString();
    return ImageFolder() + QStringLiteral("IconODT") + QString::number(outputType) + QStringLiteral(".png");
}

QString ZHWResourceInfo::GetDiscoveryImagePath(int interfaceType, int variant) const
{
    if (variant == 1)
        return ImageFolder() + QStringLiteral("Icon%1r.png").arg(interfaceType);
    return ImagePathOf(mCatalog.GetInterfaceAttribute(interfaceType, DiscoveryImageAttribute));
}

bool ZHWResourceInfo::GetInterfaceChannelImage(int interfaceType, ZInterfaceChannelImage& image) const
{
    QDomElement entry;
    if (!mCatalog.GetInterfaceElement(interfaceType, entry))
        return false;
    image = ZInterfaceChannelImage();
    image.mInterfaceType = interfaceType;
    image.mImagePath = ImagePathOf(entry.attribute(ImageAttribute));
    for (QDomElement c = entry.firstChildElement(ChannelElement); !c.isNull();
         c = c.nextSiblingElement(ChannelElement)) {
        const QStringList parts = c.attribute(HitRectAttribute).split(QLatin1Char(','));
        int id = 0;
        int v[4] = { 0, 0, 0, 0 };
        if (parts.size() != 4 || !ReadStrictInt(c.attribute(IdAttribute), id))
            continue;
        bool ok = true;
        for (int i = 0; i < 4 && ok; ++i)
            ok = ReadStrictInt(parts[i], v[i]);
        if (ok)
            image.mChannels.append(qMakePair(QRect(v[0], v[1], v[2], v[3]), id));
    }
    return true;
}

QString ZHWResourceInfo::GetFirmwarePath() const
{
    return ZDatasheetCatalog::GetResourceFolder() + QLatin1Char('/') + FirmwareFolder + QLatin1Char('/');
}

QString ZHWResourceInfo::GetDatasheetFolder() const
{
    return ZDatasheetCatalog::GetResourceFolder() + QLatin1Char('/') + DatasheetFolder + QLatin1Char('/');
}
