#include "CrossPlatform/app/TextFileDataImport.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/TextDataImporter.h"

#include <QDebug>

TextFileDataImport::TextFileDataImport() = default;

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
