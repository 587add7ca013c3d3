#pragma once
#include "CrossPlatform/codetool/blocks/BlocklyXMLHardwareMapper.h"
#include "framework/core/events/ZEvent.h"
#include "hardware/manager/ZHardwareMatcher.h"

#include <QMap>
#include <QRect>
#include <QSet>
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

    // Outside input is bounded: a larger file, or more code outputs in one table, is refused or cut.
    static constexpr qint64 MaxFileBytes = 32 * 1024 * 1024;
    static constexpr int MaxCodeOutputs = 256;

    // Brings a block file into the open program: creates its code-output data sets, matches its
    // hardware, rewrites its identifiers and merges its names and positions with the open program's
    // (which ReadWorkspaceNames and ReadVariableInfo loaded). The block text for the page; empty when
    // nothing can be imported.
    QString ImportFromFile(
        const QString& path, bool matchVariablesNow, bool mergeSilently, const QRect& target);
    // The same from the file's bytes.
    QString ImportFromBytes(
        const QByteArray& bytes, bool matchVariablesNow, bool mergeSilently, const QRect& target);

    // The open program's variable and procedure names, from its block text; an unparsable text adds none.
    void ReadWorkspaceNames(const QString& blockXml);
    // Variables the page reports as "{count:nameLength,idLength;...}" followed by the names and
    // identifiers run together.
    void ReadVariableInfo(const QString& text);
    // The first variable still waiting for a decision, with the free name it would get.
    bool NextPendingVariable(QString& identifier, QString& name, QString& suggestedName) const;
    // Renames the pending variable in the imported text, or merges it into the open program's one of
    // that name; false when it is not pending or there is nothing to merge with.
    bool ResolvePendingVariable(bool rename, const QString& identifier, const QString& newName);

    // The text before a trailing number as a template with "%1", and the number (1 when none).
    static void SplitNumberedName(const QString& name, QString& nameTemplate, qint64& number);
    // The name with its number counted up until it is in none of the lists; "" stays "".
    static QString MakeUniqueName(
        const QString& name, const QStringList& first, const QStringList& second, const QStringList& third);
    // Index into the open program's variables: exact letter case first, then any; -1 for none.
    int FindExistingVariable(const QString& name) const;

    // An element of the block text that names a variable by its identifier: positions in the text.
    struct NamedElement
    {
        int mStart = -1;
        int mEnd = -1;
        int mNameFirst = -1;
        int mNameLast = -1;
        bool mArgument = false;
    };
    // The next argument, field or variable element at or behind start that holds the identifier.
    static bool FindNamedElement(
        const QString& text, const QString& identifier, int start, NamedElement& found);

    QStringList GetOutputBlocks(bool numeric, const QUuid& euid);
    QList<QUuid> GetReferencedOutputs(bool numeric) const;
    QStringList GetSensorBlocks(const QUuid& euid) { return mSensorBlocks[euid]; }
    QList<QUuid> GetReferencedSensors() const { return mSensorBlocks.keys(); }
    QStringList GetMeasurementBlocks(const QUuid& euid) { return mMeasurementBlocks[euid]; }
    QList<QUuid> GetReferencedMeasurements() const { return mMeasurementBlocks.keys(); }
    QStringList GetInvalidMeasurementBlocks(const QUuid& euid) { return mInvalidMeasurementBlocks[euid]; }
    QList<QUuid> GetReferencedInvalidMeasurements() const { return mInvalidMeasurementBlocks.keys(); }
    QStringList GetUnresolvedHardwareBlocks(const QUuid& euid) { return mUnresolvedHardwareBlocks[euid]; }
    QList<QUuid> GetReferencedUnresolvedHardware() const { return mUnresolvedHardwareBlocks.keys(); }
    bool HasInvalidMeasurementReferences() const { return !mInvalidMeasurementBlocks.isEmpty(); }
    bool HasUnresolvedHardwareReferences() const { return !mUnresolvedHardwareBlocks.isEmpty(); }
    bool HasMissingReferences() const
    {
        return HasInvalidMeasurementReferences() || HasUnresolvedHardwareReferences();
    }
    bool HasHardwareReferences() const;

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
    // The ids of the open program's blocks (and shadow blocks), which an imported block must not take.
    QSet<QString> mExistingBlockIds;
    QStringList mPendingVariableNames;
    QStringList mPendingVariableIds;
    QStringList mTakenVariableNames;

    // The identifiers held in the fields of that name, in text order.
    static QVector<QUuid> FieldReferences(const QString& blockXml, const QString& fieldName);

    void OnInterfaceRefused(SavedInterface& entry) override;

    bool ReadVariables(const QDomElement& element, bool filter, QStringList& names, QStringList& identifiers,
        QStringList& others) const;
    bool ReadProcedures(
        const QDomElement& element, bool filter, QStringList& names, QStringList& identifiers) const;
    // Positions of the top-level blocks (non-numbers and far-off values read as 0) and their area.
    static bool ReadBlockPositions(const QDomElement& element, QVector<int>& x, QVector<int>& y, QRect& area);
    QString MatchVariables(
        const QString& text, const QStringList& names, const QStringList& identifiers, bool mergeSilently);
    QString RenameProcedures(const QString& text, const QStringList& names);
    // Gives each imported block whose id the open program's blocks or an earlier imported block hold a
    // new one, so that the page keeps every id and the block tables name the blocks it shows.
    QString RenewClashingBlockIds(const QString& text) const;
    // Moves the recorded positions so the imported area's centre lands on the target's, each once.
    static QString MoveBlocks(const QString& text, const QRect& target, const QRect& imported,
        const QVector<int>& x, const QVector<int>& y);

private:
    // Gives the identifier's elements the new name; true when one of them was an argument.
    bool RenameVariableElements(QString& text, const QString& identifier, const QString& newName) const;
    void RaiseRename(int kind, const QString& oldName, const QString& newName);
    void ReadCodeOutputs(const QDomElement& root, const QString& elementName, bool numeric);
    // Every braced EUID of the text that the mapper rewrites, in one pass.
    QString RewriteIdentifiers(const QString& text) const;
    // The ids of the blocks that mention the identifier at those places; the table gets them when
    // there are any.
    void CollectBlocks(const QString& text, const QVector<int>& mentions, const QUuid& euid,
        QMap<QUuid, QStringList>& table) const;
    void CollectActuatorSensors(const QString& blockXml);
    void CollectCodeOutputs(
        const QString& blockXml, const QString& fieldName, QMap<QUuid, ZData::IDataSource*>& table);
    QByteArray HardwareDescriptor() const;
    static QByteArray CodeOutputs(const char* root, const QMap<QUuid, ZData::IDataSource*>& table);
};
