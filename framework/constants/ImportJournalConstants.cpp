#include "framework/constants/ImportJournalConstants.h"

namespace ImportConstants {
const QString WorkbookPageNamespace = QStringLiteral("WorkbookPage");
const QString HandheldRamArea = QStringLiteral("__ram");
const QString HandheldFlashArea = QStringLiteral("__flash");
const QString HandheldFileExtension = QStringLiteral(".hvx");
const QString LabArchiveUnzipFolder = QStringLiteral("brxlab_unzip");
QString LabArchiveUnzipPath;
QString ImportRangeName = QStringLiteral("!Range!");

void FillImportTexts(const TextLookup& lookup)
{
    ImportRangeName = lookup(ImportRangeNameTextId);
}

QMap<qint32, QPair<QString, QString>> KTImportTextPairs;
ImportCodeTable HvxImportTables[HvxImportTableCount];
ImportCodeTable KTImportTables[KTImportTableCount];
QUuid ImportDataTimerId;
QUuid ImportMasterTimeId;
}

namespace JournalConstants {
const QString JournalImageFormat = QStringLiteral("png");
const QString JournalItemDragFormat = QStringLiteral("JournalItemDragIndices");
}
