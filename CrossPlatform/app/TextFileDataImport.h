#pragma once
#include "CrossPlatform/app/ITextDataImport.h"

#include <memory>

class TextDataImporter;

// The program's text importer behind the main window's import command: one TextDataImporter per file,
// kept until the next import so that a failed or cancelled one can be taken back. Owned by the
// application object. Main thread only.
class TextFileDataImport : public ITextDataImport
{
public:
    TextFileDataImport();
    ~TextFileDataImport() override;

    bool Import(const QString& path) override;
    void RollBack() override;
    QStringList Notes() const override;

private:
    std::unique_ptr<TextDataImporter> mImporter;
};
