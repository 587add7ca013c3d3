#pragma once
#include "CrossPlatform/import/BRXLABToVelmarinImport.h"

#include <QDomElement>

#include <functional>
#include <utility>

// A lab archive's importer whose data repository step fails as it is told (throws what the step
// throws), for the loader's handling of failures found while the sections are converted. Test code only.
class FailingLabImport : public BRXLABToVelmarinImport
{
public:
    FailingLabImport(const QString& path, std::function<void()> fail)
        : BRXLABToVelmarinImport(path)
        , mFail(std::move(fail))
    {
    }
    void ImportDataRepository(QDomElement&) override { mFail(); }

private:
    std::function<void()> mFail;
};
