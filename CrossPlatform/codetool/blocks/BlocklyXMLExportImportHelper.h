#pragma once
#include "CrossPlatform/codetool/blocks/BlocklyXMLHardwareMapper.h"
#include "framework/core/events/ZEvent.h"
#include "hardware/manager/ZHardwareMatcher.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVector>

class QDomDocument;
class QDomElement;
class ZBlocklyXMLImportMatchVariableEventArgs;
class ZBlocklyXMLImportVersionWarningEventArgs;
namespace ZData {
class IDataSource;
} // namespace ZData

// A block program's ties to the experiment: the hardware and the code-output data sets its blocks
// name by EUID, found in the block text, and the block file that carries the program together with a
// description of them. The tables hold plain references to what the hardware manager and the
// repository own. Main thread.
class BlocklyXMLExportImportHelper : public ZHardwareMatcher
{
public:
    static constexpr int ActuvoType = 1057;
    static constexpr int CodeMeasurementType = 1013;
    // Measurements of this sensor (and of photogate timers) cannot be bound by a program.
    static constexpr int NonBindableSensorId = 21000;
    static constexpr const char* FileElement = "orvik-exported-code";
    static constexpr const char* FileVersion = "1.1";

    BlocklyXMLExportImportHelper();
    ~BlocklyXMLExportImportHelper() override;

    // Empties the tables and lists; the imported text, the invalid-measurement and unresolved-hardware
    // block tables and the mapper's marks stay.
    void Reset();
    // Adds what the block text names to the tables; what earlier scans found stays.
    void CollectReferencedHardware(const QString& blockXml);
    // The repository's long names of the invalid measurements it has, in list order; false when none.
    bool GetInvalidMeasurementNames(QStringList& names) const;
    bool HasInvalidMeasurements() const { return mHasInvalidMeasurements; }

    // Writes the block file from the tables (no scan); false with a log line when it could not be
    // written, and a file there before is then left as it was.
    bool ExportToFile(const QString& path, const QString& blockXml);
    // Scans the block text and writes the file.
    bool ExportProgram(const QString& path, const QString& blockXml);
    // Status 1 when the file is no readable block file, else 0; true when its version is newer than
    // this program's, which the version text then receives.
    static bool IsFileVersionNewer(const QString& path, int& status, QString& version);
    // -1, 0 or 1: dotted decimal parts from the left, a part that is no number counting 0, the text
    // with more parts winning a tie.
    static int CompareVersions(const QString& first, const QString& second);

    const BlocklyXMLHardwareMapper& GetMapper() const { return mMapper; }
    const QVector<QUuid>& GetInvalidMeasurementIds() const { return mInvalidMeasurementIds; }
    const QMap<QUuid, ZData::IDataSource*>& GetTextCodeOutputs() const { return mTextCodeOutputs; }
    const QMap<QUuid, ZData::IDataSource*>& GetNumericCodeOutputs() const { return mNumericCodeOutputs; }
    const QString& GetImportedXml() const { return mImportedXml; }

    ZEvent<BlocklyXMLExportImportHelper&, ZBlocklyXMLImportVersionWarningEventArgs&> mVersionWarningEvent;
    ZEvent<BlocklyXMLExportImportHelper&, ZBlocklyXMLImportMatchVariableEventArgs&> mMatchVariableEvent;

protected:
    bool mHasInvalidMeasurements = false;
    QString mImportedXml;
    QVector<QUuid> mInvalidMeasurementIds;
    QVector<QUuid> mUnresolvedHardwareIds;
    BlocklyXMLHardwareMapper mMapper;
    QMap<QUuid, ZData::IDataSource*> mTextCodeOutputs;
    QMap<QUuid, ZData::IDataSource*> mNumericCodeOutputs;
    QMap<QUuid, QStringList> mTextOutputBlocks;
    QMap<QUuid, QStringList> mNumericOutputBlocks;
    QMap<QUuid, QStringList> mSensorBlocks;
    QMap<QUuid, QStringList> mMeasurementBlocks;
    QMap<QUuid, QStringList> mInvalidMeasurementBlocks;
    QMap<QUuid, QStringList> mUnresolvedHardwareBlocks;
    QStringList mExistingVariableNames;
    QStringList mExistingVariableIds;
    QStringList mExistingProcedureNames;
    QStringList mPendingVariableNames;
    QStringList mPendingVariableIds;
    QStringList mTakenVariableNames;

    // The identifiers held in the fields of that name, in text order.
    static QVector<QUuid> FieldReferences(const QString& blockXml, const QString& fieldName);

private:
    void CollectActuatorSensors(const QString& blockXml);
    void CollectCodeOutputs(
        const QString& blockXml, const QString& fieldName, QMap<QUuid, ZData::IDataSource*>& table);
    QByteArray HardwareDescriptor() const;
    static QByteArray CodeOutputs(const char* root, const QMap<QUuid, ZData::IDataSource*>& table);
};
