#pragma once
#include "CrossPlatform/import/handheld/HVXExperimentImport.h"

#include <QStringList>

class HVXDisplayImport;

// The program's importer of handheld files: the base's sections, and the handheld's graph, table and
// notes windows as pages of one workbook, a display on each. Main thread.
class HVXToVelmarinImport : public HVXExperimentImport
{
public:
    // Pages one file may make.
    static constexpr int32_t MaximumPages = 256;

    // Throws as HVXExperimentImport does.
    explicit HVXToVelmarinImport(const QString& path);
    ~HVXToVelmarinImport() override;

    void ImportWorkspace(QDomElement& element) override;
    // The base's message, the graphs whose axes show none of a run's values, and why a file that
    // gave no display opens on an empty page.
    bool HasImportMessage() override;
    QString GetImportMessage() override;

private:
    // A page titled by its number with the display's items; false when the page bound is reached.
    bool WritePage(QDomElement& workbook, HVXDisplayImport& display, int32_t& pages) const;

    QStringList mUnseenRuns;
    bool mNoPages = false;
};
