#include "CrossPlatform/tables/VNTableCommandSteps.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int DefaultUnitText = 10141;
}

namespace VNTableCommandSteps {

ZData::IDataBundle* BundleOf(const ZTableSection* section, int column)
{
    if (!section || column < 0 || column >= section->GetColumnCount())
        return nullptr;
    const ZTableSupport::CellInfo info = section->GetColumnInfo(column);
    if (!info.source || info.inputIndex < 0 || info.inputIndex >= info.source->GetNumberOfInputs())
        return nullptr;
    return info.source;
}

int InputOf(const ZTableSection* section, int column)
{
    return BundleOf(section, column) ? section->GetColumnInfo(column).inputIndex : -1;
}

ZDataToken TokenOf(const ZTableSection* section, int column)
{
    ZData::IDataBundle* bundle = BundleOf(section, column);
    return bundle ? bundle->GetInputToken(InputOf(section, column)) : ZDataToken();
}

void Bind(const ZTableSection* section, int column, const ZDataToken& token)
{
    if (ZData::IDataBundle* bundle = BundleOf(section, column))
        bundle->SetInput(InputOf(section, column), token);
}

void Clear(const ZTableSection* section, int column)
{
    if (ZData::IDataBundle* bundle = BundleOf(section, column))
        bundle->ClearInput(InputOf(section, column));
}

void SelectHeaderCell(ZTableSection* header, int column)
{
    if (header && column >= 0 && column < header->GetColumnCount())
        header->SelectCell(0, column, false);
}

QString UniqueName(const QString& base, int* number)
{
    ZNumberedObjectID id;
    const QString name = Namespaces::ZNamespaceFactory::Instance().CreateUniqueName(base, id);
    if (number)
        *number = id.GetNumber();
    return name;
}

ZData::IDataSource* FindSource(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && !euid.isNull() ? repository->FindDataSource(euid) : nullptr;
}

void SetDefaultUnitText(ZData::IDataSource* source)
{
    if (source)
        source->SetCustomUnitString(ZResourceManager::GetString(DefaultUnitText), 0);
}

bool DeleteForUndo(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && !euid.isNull() && repository->DeleteDataSource(euid, true);
}

bool Undelete(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && !euid.isNull() && repository->UndeleteDataSource(euid);
}

} // namespace VNTableCommandSteps
