#pragma once
#include "framework/constants/TextLookup.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUuid>

// Constants and process-wide tables of the importers of older experiment files and of the journal.
namespace ImportConstants {
extern const QString WorkbookPageNamespace;
extern const QString HandheldRamArea;
extern const QString HandheldFlashArea;
extern const QString HandheldFileExtension;
extern const QString LabArchiveUnzipFolder;
// Set by the first lab-archive converter of the process.
extern QString LabArchiveUnzipPath;
// Name of an imported range; localised at start-up.
extern QString ImportRangeName;
constexpr int ImportRangeNameTextId = 11820;
void FillImportTexts(const TextLookup& lookup);

// The two texts of every text object of an older desktop file, by object number; emptied whenever
// such an import starts.
extern QMap<qint32, QPair<QString, QString>> KTImportTextPairs;

// Translation tables of the importers, from a code to an item code and a list of codes; filled by
// the first importer of their kind.
using ImportCodeTable = QMap<int, QPair<int, QList<int>>>;
constexpr int HvxImportTableCount = 5;
constexpr int KTImportTableCount = 6;
extern ImportCodeTable HvxImportTables[HvxImportTableCount];
extern ImportCodeTable KTImportTables[KTImportTableCount];

// Identifiers of the data-timer and master time measurements that every import of the process
// writes; null until the first import gives them a value.
extern QUuid ImportDataTimerId;
extern QUuid ImportMasterTimeId;
}

namespace JournalConstants {
extern const QString JournalImageFormat;
extern const QString JournalItemDragFormat;
}

using namespace ImportConstants;
using namespace JournalConstants;
