#pragma once
#include "hardware/catalog/IDatasheetTranslator.h"
#include "hardware/catalog/ZInterfaceChannelImage.h"

#include <QHash>
#include <QMap>
#include <QPair>
#include <QString>

class QIODevice;
class ZDatasheetCatalog;

// The localised front end of the datasheet catalog: names of sensors, measurements, interfaces,
// units and generic measurements, the catalog's string maps of the current language and the paths
// of catalog icons and pictures. The string maps come from "Strings/DatasheetStrings_<code>.xml" of
// the common resource path (the resource folder while none is recorded). The process-wide instance
// is bound to ZDatasheetCatalog::Instance. It reads the catalog through its public queries and is the
// catalog's translator while it lives.
// Threading: main thread only; no lock.
class ZHWResourceInfo : public IDatasheetTranslator
{
public:
    explicit ZHWResourceInfo(ZDatasheetCatalog& catalog);
    ~ZHWResourceInfo() override;
    ZHWResourceInfo(const ZHWResourceInfo&) = delete;
    ZHWResourceInfo& operator=(const ZHWResourceInfo&) = delete;

    static ZHWResourceInfo& Instance();

    // Rebuilds the string maps from the string file of the language (a three- or four-letter code),
    // falling back to English when that file is missing. Without a code: the selected user-interface
    // language (ZLocaleSettings), else the code used last ("enu" at first).
    bool BuildStringMaps(const QString& languageCode);
    bool BuildStringMaps();
    // The one reader of string-file bytes; refuses more than MaxStringFileBytes.
    bool LoadStrings(QIODevice& device);
    QString GetLanguageCode() const { return mLanguageCode; }

    // Translations: a tag without text gives the tag itself (sensor strings: the tag and a marker).
    QString TranslateInterfaceString(const QString& tag) const;
    QString TranslateSensorString(const QString& tag) const;
    QString TranslateMeasurementString(const QString& tag) const override;
    QString TranslateMeasurementName(const QString& tag) const;
    QString TranslateSymbolString(const QString& tag) const;
    QString TranslateDescriptionString(const QString& tag) const;
    void SetMeasurementString(const QString& tag, const QString& text);

    // Names by catalog id.
    QString GetSensorName(int sensorId) const override;
    QString GetSensorListName(int sensorId) const override;
    QString GetMeasurementName(int sensorId, int measurementId) const;
    QString GetInterfaceName(int interfaceType) const;
    QString GetInterfaceListName(int interfaceType) const;
    QString GetUnitName(int unitCode) const override;
    QString GetUnitNameByKey(const QString& unitKey) const;
    QString GetGenericMeasurementName(int genericId) const;

    // Maps built on first use after the strings or the catalog were read.
    const QMap<QString, QPair<int, int>>& GetUnitNameMap() const; // name -> (unit code, type)
    const QMap<QString, qint64>& GetUnitTextMap() const; // name -> type << 32 | unit
    const QMap<QString, QPair<int, int>>& GetGenericTypeByName() const; // text -> (type, default unit)
    const QMap<QString, QString>& GetGenericTypeTextMap() const; // key -> localised text
    bool GetDefaultUnitOfGenericType(int genericId, int& unit) const;

    // Paths.
    QString GetIconPath(int catalogId) const;
    QString GetIcoPath(int catalogId) const;
    QString GetAccessoryIconPath(int accessoryKind) const;
    QString GetAccessoryTypeIconPath(int accessoryKind) const { return GetAccessoryIconPath(accessoryKind); }
    QString GetOutputIconPath(int outputType) const;
    QString GetOutputTypeIconPath(int outputType) const { return GetOutputIconPath(outputType); }
    QString GetDiscoveryImagePath(int interfaceType, int variant) const;
    bool GetInterfaceChannelImage(int interfaceType, ZInterfaceChannelImage& image) const;
    QString GetFirmwarePath() const;
    QString GetDatasheetFolder() const;

private:
    using StringMap = QHash<QString, QString>;

    bool LoadStringFile();
    void ClearStrings();
    void BuildDerivedMaps() const;
    static QString Lookup(const StringMap& map, const QString& tag);
    QString ImageFolder() const;
    QString ImagePathOf(const QString& storedName) const;

    ZDatasheetCatalog& mCatalog;
    QString mLanguageCode;
    StringMap mInterfaceStrings;
    StringMap mSensorStrings;
    StringMap mMeasurementStrings;
    StringMap mSymbolStrings;
    StringMap mDescriptionStrings;
    StringMap mUnitStrings;
    StringMap mGenericMeasurementStrings;
    mutable int mDerivedGeneration = -1; // catalog generation the maps below were built from
    mutable QMap<QString, QPair<int, int>> mUnitNameMap;
    mutable QMap<QString, qint64> mUnitTextMap;
    mutable QMap<QString, QPair<int, int>> mGenericTypeByName;
    mutable QMap<QString, QString> mGenericTypeTexts;
};
