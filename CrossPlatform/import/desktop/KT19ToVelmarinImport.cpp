#include "CrossPlatform/import/desktop/KT19ToVelmarinImport.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/FileException.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int Kt19NumberedNameText = 12980;
} // namespace

KT19ToVelmarinImport::KT19ToVelmarinImport(const QString& path)
    : KT19ExperimentImport(path)
{
    // Opened empty, an unreadable file would look like a converted one.
    if (!IsOpen() || !HasTopLevel())
        throw FileException(FileError::FromOwn(FileError::OlderFileUnreadable, path));
    const int last = GetApplicationPaths().GetLastInterfaceType();
    SetTargetInterfaceType(last != 0 ? last : DefaultInterfaceType);
}

void KT19ToVelmarinImport::ImportWorkspace(QDomElement&)
{
}

QString KT19ToVelmarinImport::GetDuplicateNameFormat() const
{
    return ZResourceManager::GetString(Kt19NumberedNameText);
}
