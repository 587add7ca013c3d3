#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZExportProgressEventArgs.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QUuid>
#include <QVector>

#include <functional>

class ExportTable;
class QTextStream;
namespace ZData {
class IDataBundle;
class IDataBundlenD;
class IDataInfo;
class IDataMeasurement;
class IDataSource;
class ZProgressEventArgs;
} // namespace ZData

// Writes the recorded data of the experiment as delimited text: one column per measurement and run,
// one line per row, under a header line naming every column. Rows come from n-column bundles, one per
// run, made for one export and released before it returns. A number beyond the fixed range carries its
// exponent in the plain form other programs read ("1.23E+8"), not the display form ("1.23×10⁸"). Made
// for one export; main thread only.
class ZDataExport : public ZData::IDataBundleOwner, public ZEventHandlerHost
{
public:
    enum Format : int { TabText = 0, CommaText = 1, Gpx = 2, Kml = 3 };
    // The alignment value that asks for one column per data set, unaligned.
    static constexpr int PerDataSetLayout = 1;
    static constexpr uint32_t NoRowLimit = 0xFFFFFFFFu;

    // How the rows of a bundle export are framed by progress steps.
    struct RowStepPlan
    {
        uint32_t mStep = 10000;
        int mSteps = 0;
    };

    ZDataExport();
    ZDataExport(bool restrictToSelection, bool useDisplayNames);
    ~ZDataExport();

    QString GetOwnerName() const override { return QStringLiteral("ZDataExport"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

    bool ExportToStream(QTextStream& stream, const QList<ZDataToken>& selection, int format, int alignment,
        uint32_t rowLimit);
    bool ExportToTable(
        ExportTable& table, const QList<ZDataToken>& selection, int format, int alignment, uint32_t rowLimit);
    // The format follows the suffix: "csv" comma text, "gpx", "kml", anything else tab text.
    bool ExportToFile(const QString& path, int alignment);
    // The file is replaced only when everything was written; a cancel or a failed write leaves an
    // earlier file untouched.
    bool ExportToFile(const QString& path, int format, int alignment);
    bool ExportAllToTable(ExportTable& table, int alignment, uint32_t rowLimit);
    // Rows first to last of the listed columns; false when first is beyond the (cut) last row.
    bool CopyRowsAsText(int format, ZData::IDataBundlenD* bundle, const QList<int>& columns, int first,
        int last, QString& header, QString& body);
    int IdentifyAllDataMeasurements(QList<QUuid>& ids);

    static QString GetFieldSeparator(int format);
    static int FormatForPath(const QString& path);
    // Address of the KML waypoint icon.
    static const char* const WaypointIconAddress;

    // A text as one field: comma text quotes a field holding the separator, a quote or a line break
    // (headers always), doubling inner quotes; tab text turns tabs and line breaks into blanks and a
    // leading double quote into the typographic one.
    static QString EncodeField(const QString& text, int format, const QString& separator, bool header);
    // A cell's text appended to a line as EncodeField gives it.
    static void AppendField(
        QString& line, const char16_t* text, int size, int format, const QString& separator);
    static RowStepPlan PlanRowSteps(uint32_t longest);

    ZEvent<ZData::ZExportProgressEventArgs&> ExportProgress;
    // Called on the export's thread while an export that shows its progress goes on, at most every
    // AnswerIntervalMs: a caller on the window's thread lets the window answer there (its drawing, the
    // progress box's Cancel) and answers false to stop the export.
    std::function<bool()> KeepAnswering;
    static constexpr int AnswerIntervalMs = 40;
    bool RestrictToSelection = false;
    bool UseDisplayNames = false;
    bool IncludeDateTimeMeasurement = true;
    bool Cancelled = false;

private:
    using Sink = std::function<void(const QString&)>;
    // A run's one value of a run parameter (its name, number, comment), written beside the run's
    // columns as a run summary is: the value heads its column, the rows below stay empty.
    struct RunValueColumn
    {
        QString mHeader;
        bool mNumber = false;
        double mValue = 0.0;
        QString mText;
        ZData::IDataMeasurement* mParameter = nullptr;
    };

    bool Export(
        const Sink& write, const QList<ZDataToken>& selection, int format, int alignment, uint32_t rowLimit);
    void SplitMeasurements(const QList<QUuid>& ids, QList<ZData::IDataMeasurement*>& runMeasurements,
        QList<ZData::IDataMeasurement*>& others);
    // Data sets of the same group id across the run measurements, by id.
    static QMap<QUuid, QList<ZData::IDataMeasurement*>> GroupOtherDataSets(
        const QList<ZData::IDataMeasurement*>& runs);
    bool IsWanted(const ZDataToken& token) const;
    static bool IsRunParameter(ZData::IDataMeasurement& measurement);
    // The run's wanted values of the run parameters, in their order.
    QVector<RunValueColumn> RunValueColumnsOf(uint32_t run) const;
    // The run parameters' records of the run that are wanted, with their parameters.
    QList<QPair<ZData::IDataMeasurement*, ZData::IDataInfo*>> WantedRunRecords(uint32_t run) const;

    QString ColumnLabel(ZData::IDataSource& source, const QString& unit) const;
    ZData::IDataBundlenD* CreateExportBundle(int alignment);
    QList<ZData::IDataBundlenD*> BuildExportBundles(int alignment);
    void ReleaseBundles(QList<ZData::IDataBundlenD*>& bundles);
    bool WriteBundleText(const Sink& write, int format, int alignment, uint32_t rowLimit);
    bool WriteDataSetText(const Sink& write, int format, uint32_t rowLimit);
    // GPS tracks: one GPX track or one KML folder and route per bundle with latitude and longitude.
    bool WriteGpsDocument(const Sink& write, int format, int alignment, uint32_t rowLimit);
    bool Notify(int level, int action, int value);
    // KeepAnswering when it is due; false when it asked to stop.
    bool Answer();
    void OnBundleProgress(ZData::IDataBundle& bundle, ZData::ZProgressEventArgs& args);

    QList<ZDataToken> mSelection;
    uint32_t mRowLimit = NoRowLimit;
    QElapsedTimer mSinceAnswer;
    bool mStoppedWhileBuilding = false;
    QList<ZData::IDataMeasurement*> mRunMeasurements;
    QList<ZData::IDataMeasurement*> mOtherMeasurements;
    QList<ZData::IDataMeasurement*> mRunParameters;
    // The run values written beside each run's bundle.
    QHash<const ZData::IDataBundlenD*, QVector<RunValueColumn>> mRunValues;
};
