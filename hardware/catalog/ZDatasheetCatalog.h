#pragma once
#include "hardware/catalog/ZDatasheetEntry.h"

#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class IDatasheetTranslator;
class QIODevice;

// The datasheet catalog: sensors, timers and their measurements, units and unit groups, generic
// measurements, interfaces, outputs and the sensor, interface and output groups, read from
// "datasheets.xml" in the resource folder. The process-wide instance is loaded on first use; a
// catalog that cannot be read is empty and answers every query as "unknown".
// Threading: main thread only; the catalog takes no lock (a loaded catalog is only read).
class ZDatasheetCatalog
{
public:
    ZDatasheetCatalog();
    ~ZDatasheetCatalog();
    ZDatasheetCatalog(const ZDatasheetCatalog&) = delete;
    ZDatasheetCatalog& operator=(const ZDatasheetCatalog&) = delete;

    static ZDatasheetCatalog& Instance();

    // The resource folder (GetBaseDir), or the program's folder while none is recorded.
    static QString GetResourceFolder();

    // Reads "datasheets.xml" of the resource folder. False (with a log line) leaves an empty catalog.
    bool Load();
    // The one reader of catalog bytes; refuses more than MaxCatalogBytes.
    bool LoadFrom(QIODevice& device);
    bool IsLoaded() const { return mLoaded; }
    const QDomDocument& GetDocument() const { return mDocument; }
    // Changes with every load, so that maps derived from the catalog know when to rebuild.
    int GetGeneration() const { return mGeneration; }
    // The front end that gives the localised names; null for the catalog's own tags. Not owned.
    void SetTranslator(const IDatasheetTranslator* translator) { mTranslator = translator; }
    const IDatasheetTranslator* GetTranslator() const { return mTranslator; }

    // Sensors and their measurements. The attribute queries give an empty text for what is missing.
    bool HasSensor(int sensorId) const { return mSensors.contains(sensorId); }
    QString GetSensorAttribute(int sensorId, const QString& name) const;
    bool HasMeasurement(int sensorId, int measurementId) const;
    QString GetMeasurementAttribute(int sensorId, int measurementId, const QString& name) const;
    bool GetSensorElement(int sensorId, QDomElement& element) const;
    std::optional<ZDatasheetEntry> FindEntry(int sensorId) const;
    void GetSensorMeasurementIds(int sensorId, QList<QPair<QString, int>>& ids) const;
    bool GetMeasurementDefaultUnits(int sensorId, int measurementId, int& metricUnit, int& usUnit) const;
    bool SensorHasFlag(int sensorId, int flag) const;
    int GetTwinSensorId(int sensorId) const;
    // The number of "Part" children of the sensor's entry: the pieces a sensor of several parts
    // announces one by one. 0 for an unknown sensor.
    int GetSensorPartCount(int sensorId) const;
    QString GetSensorListName(int sensorId) const;
    bool ParseBinaryDatasheet(const QString& sensorName, const QByteArray& bytes, QDomElement& element) const;
    static QByteArray MakeBinaryDatasheet(const QDomElement& sensor);

    // Groups. Group lists hold ids and "low-high" ranges separated by commas.
    bool SensorGroupContains(int sensorId, int group) const;
    void GetSensorGroupEntries(int group, QList<QPair<QString, int>>& entries) const;
    void GetGroupSensorIds(int group, QVector<QPair<QString, int>>& ids) const;
    bool IsInterfaceInGroup(int interfaceType, int group) const;
    void GetGroupInterfaces(int group, QVector<QPair<QString, int>>& interfaces) const;
    bool OutputGroupContains(int outputType, int group) const;

    // Interfaces and outputs.
    bool HasInterface(int interfaceType) const { return mInterfaces.contains(interfaceType); }
    QString GetInterfaceAttribute(int interfaceType, const QString& name) const;
    QDomElement GetInterfaceElement(int interfaceType) const;
    bool GetInterfaceElement(int interfaceType, QDomElement& element) const;
    bool GetOutputElement(int outputId, QDomElement& element) const;

    // Units and generic measurements. Unit codes are group * 256 + index.
    int FindUnit(const QString& unitName) const;
    int FindGenericMeasurement(const QString& name) const;
    bool ConvertUnit(int fromUnit, int toUnit, double& factor, double& offset) const;
    bool ParseUnitGroups(
        const QString& unitType, const QString& unitGroupName, QVector<int>& unitIds, int& defaultUnit) const;

    // Timers.
    bool GetTimersForDevices(const QList<int>& deviceIds, QList<int>& timerIds) const;
    bool GetTimerDefinition(int timerId, QString& name, QStringList& measurementNames, QList<bool>& visible,
        QStringList& constantNames, QList<double>& constantValues) const;
    bool GetUKTimerDefinition(int timerId, int gateCode, int kindsMask, QString& name,
        QStringList& measurementNames, QList<bool>& visible, QStringList& constantNames,
        QList<double>& constantValues) const;
    bool GetTimerConstants(int timerId, QList<int>& constantIds, QStringList& names, QStringList& unitNames,
        QList<double>& defaultValues) const;

    // What the string front end reads of the catalog.
    struct UnitInfo
    {
        int mCode = -1;
        QString mTag;
        double mScale = 1.0;
        double mOffset = 0.0;
    };
    struct UnitGroupInfo
    {
        int mGroup = 0;
        QString mName;
        int mDefault = -1; // unit code, -1 when the group names none
        int mUSDefault = -1;
        QVector<int> mUnits; // unit codes in document order
    };
    struct GenericMeasurementInfo
    {
        int mId = 0;
        QString mName;
        int mUnitGroup = -1; // group number, -1 when the measurement has no units
    };
    const UnitInfo* FindUnitInfo(int unitCode) const;
    const UnitGroupInfo* FindUnitGroup(int group) const;
    const GenericMeasurementInfo* FindGenericMeasurementInfo(int id) const;
    const QMap<int, GenericMeasurementInfo>& GetGenericMeasurements() const { return mGenericMeasurements; }
    QList<int> GetUnitCodes() const;

private:
    struct IdList
    {
        QVector<QPair<qint64, qint64>> mRanges; // inclusive, in list order
        bool mMalformed = false;
        bool Contains(qint64 id) const;
        int PositionOf(qint64 id) const; // index of the first range holding id, -1 when none
    };

    void Clear();
    bool Index(const QDomElement& root);
    void IndexUnits(const QDomElement& units);
    void IndexGenericMeasurements(const QDomElement& measurements);
    void IndexGroups(const QDomElement& groups, const QString& listAttribute, QHash<int, IdList>& target);
    void IndexById(const QDomElement& parent, const QString& childName, QHash<int, QDomElement>& target);
    static IdList ParseIdList(const QString& text);
    static int EffectiveSensorGroup(int group);
    static bool GroupContains(const QHash<int, IdList>& groups, qint64 id, int group, const char* kind);
    QVector<int> SensorsOfGroupInListOrder(int group) const;
    static void FillElement(const QDomElement& source, QDomElement& target);
    // Hands out a copy of the element with the id (callers never change the catalog's own).
    static bool CopyElement(const QHash<int, QDomElement>& elements, int id, QDomElement& element);
    QString TranslatedSensorName(const QDomElement& sensor) const;
    QString TranslatedMeasurementName(const QDomElement& measurement) const;
    QString LocalisedUnitName(const QString& unitTag) const;
    bool ReadTimer(int timerId, int gateCode, int kindsMask, bool ukTiming, QString& name,
        QStringList& measurementNames, QList<bool>& visible, QStringList& constantNames,
        QList<double>& constantValues) const;

    QDomDocument mDocument;
    bool mLoaded = false;
    int mGeneration = 0; // changes with every load, so derived maps know when to rebuild
    QHash<int, QDomElement> mSensors;
    QHash<int, QDomElement> mInterfaces;
    QHash<int, QDomElement> mOutputs;
    QVector<int> mInterfaceOrder;
    QHash<int, IdList> mSensorGroups;
    QHash<int, IdList> mInterfaceGroups;
    QHash<int, IdList> mOutputGroups;
    QHash<int, UnitInfo> mUnits;
    QHash<QString, int> mUnitByTag;
    QMap<int, UnitGroupInfo> mUnitGroups;
    QMap<int, GenericMeasurementInfo> mGenericMeasurements;
    QHash<QString, int> mGenericByName;
    const IDatasheetTranslator* mTranslator = nullptr;
};

// The first "Measurement" child of a sensor datasheet whose "ID" equals the id; null when none.
QDomElement FindMeasurementElementById(const QDomElement& sensor, int measurementId);
