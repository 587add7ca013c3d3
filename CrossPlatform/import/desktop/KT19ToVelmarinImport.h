#pragma once
#include "CrossPlatform/import/desktop/KT19ExperimentImport.h"

// The program's importer of older desktop files; the workspace of the file's windows joins it as it is
// built. Until the interface chooser exists, the older analog set-up becomes the interface last used,
// else the large universal interface. Main thread.
class KT19ToVelmarinImport : public KT19ExperimentImport
{
public:
    static constexpr int32_t DefaultInterfaceType = 13;

    explicit KT19ToVelmarinImport(const QString& path);

    void ImportWorkspace(QDomElement& element) override;
    QString GetDuplicateNameFormat() const override;
};
