/*
 * Runs each import through a fresh TextDataImporter and turns what that importer recorded into
 * translated notes. Import replaces the importer, so RollBack and Notes refer to the latest
 * import; before the first one, RollBack does nothing and Notes returns an empty list.
 */
#include "CrossPlatform/app/TextFileDataImport.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/TextDataImporter.h"

#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

namespace {
constexpr int ShortLineTextId = 61923; // %1 the line, %2 its fields, %3 the columns
constexpr int TextCellTextId = 61924; // %1 the line, %2 the column, %3 the text
constexpr int MoreTextCellsTextId = 61925; // %1 how many more
} // namespace

TextFileDataImport::TextFileDataImport() = default;

// Defined here, where TextDataImporter is a complete type, because the unique_ptr needs that to
// delete it.
TextFileDataImport::~TextFileDataImport() = default;

bool TextFileDataImport::Import(const QString& path)
{
    mImporter = std::make_unique<TextDataImporter>(path);
    const bool imported = mImporter->ImportFile(path);
    if (!imported)
        qDebug().noquote() << "TextFileDataImport::Import :" << path << ":" << mImporter->GetMessage();
    return imported;
}

void TextFileDataImport::RollBack()
{
    if (mImporter)
        mImporter->RollBack();
}

QStringList TextFileDataImport::Notes() const
{
    QStringList notes;
    if (!mImporter)
        return notes;
    for (const TextDataImporter::ShortLine& line : mImporter->GetShortLines())
        notes << ZResourceManager::GetString(ShortLineTextId)
                     .arg(line.mLine)
                     .arg(line.mFields)
                     .arg(line.mColumns);
    // The total can exceed the number of listed lines, and the difference becomes one closing
    // note: 25 skipped with 20 listed gives 5 more. The text cells below are counted the same way.
    const int shortMore = mImporter->GetSkippedLineCount() - mImporter->GetShortLines().size();
    if (shortMore > 0)
        notes << ZResourceManager::GetString(MoreTextCellsTextId).arg(shortMore);
    for (const TextDataImporter::TextCell& cell : mImporter->GetTextCells())
        notes
            << ZResourceManager::GetString(TextCellTextId).arg(cell.mLine).arg(cell.mColumn).arg(cell.mText);
    const int cellMore = mImporter->GetTextCellCount() - mImporter->GetTextCells().size();
    if (cellMore > 0)
        notes << ZResourceManager::GetString(MoreTextCellsTextId).arg(cellMore);
    return notes;
}
