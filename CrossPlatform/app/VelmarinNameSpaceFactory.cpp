/*
 * Supplies the program's localised naming through the shared namespace factory interface. The
 * constructor registers the base names from the key table, the overrides give runs their own title
 * and wildcards, and the repository decides whether a name is free.
 */
#include "CrossPlatform/app/VelmarinNameSpaceFactory.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/HardwareNames.h"
#include "framework/constants/NamespaceKeys.h"
#include "framework/core/language/ZResourceManager.h"

#include <memory>

namespace {

constexpr int RunTitleTextId = 10035;
constexpr int RunWildcardBTextId = 12146;
// Compares with the long names of the repository's data sources.
constexpr int32_t LongNameConvention = 2;
const QString BadNamespaceTitle = QStringLiteral("Bad namespace type");
const QString AnyName = QStringLiteral("*");

} // namespace

VelmarinNameSpaceFactory::VelmarinNameSpaceFactory()
{
    for (const NamespaceKeys::NamespaceKey& key : NamespaceKeys::NamespaceKeyTable()) {
        // A key whose text id is 0 has no base name to look up and is not registered here.
        if (key.mBaseNameTextId != 0)
            RegisterNamespace(key.mKey, ZResourceManager::GetString(key.mBaseNameTextId), true);
    }
}

QString VelmarinNameSpaceFactory::GetNamespaceTitle(const QString& nameSpace)
{
    if (nameSpace.compare(RunNamespaceName, Qt::CaseInsensitive) == 0)
        return ZResourceManager::GetString(RunTitleTextId);
    // Every namespace but the run one gets this fixed, untranslated title.
    return BadNamespaceTitle;
}

QString VelmarinNameSpaceFactory::GetWildcardA(const QString& nameSpace)
{
    return nameSpace == RunNamespaceName ? ZResourceManager::GetString(RunTitleTextId) : AnyName;
}

QString VelmarinNameSpaceFactory::GetWildcardB(const QString& nameSpace)
{
    return nameSpace == RunNamespaceName ? ZResourceManager::GetString(RunWildcardBTextId) : AnyName;
}

bool VelmarinNameSpaceFactory::IsNameAvailable(const QString& name)
{
    // Without a repository there is no data source to clash with, so every name counts as free.
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository == nullptr || !repository->IsNameInUse(name, LongNameConvention);
}

void InstallVelmarinNameSpaceFactory()
{
    // The check comes before the construction, so a second call looks up no texts.
    if (Namespaces::ZNamespaceFactory::IsInstalled())
        return;
    Namespaces::ZNamespaceFactory::Install(std::make_unique<VelmarinNameSpaceFactory>());
}
