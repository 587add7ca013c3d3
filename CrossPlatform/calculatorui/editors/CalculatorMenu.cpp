// CalculatorMenu: construction, the function, letter and script menus, the lookups, and the small menus
// of runs and units.
#include "CrossPlatform/calculatorui/editors/CalculatorMenu.h"

#include "CrossPlatform/calculatorui/editors/CalculatorFunctionTexts.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitChoice.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAction>
#include <QSignalMapper>
#include <QUuid>

namespace CalculatorMenuNames {
// These strings are Qt object names and dynamic property keys; the Find functions and the readers
// of the action properties match them exactly, so a changed value needs the same change wherever
// the literal is used.
const char* const MeasurementMenu = "InsertMeasMenu";
const char* const FunctionMenu = "InsertFuncMenu";
const char* const ModelRangeAction = "InsertModelRange";
const char* const GreekMenu = "InsertGreekMenu";
const char* const LowerGreekMenu = "InsertLCGreekMenu";
const char* const UpperGreekMenu = "InsertUCGreekMenu";
const char* const SuperscriptMenu = "InsertSuperMenu";
const char* const SubscriptMenu = "InsertSubMenu";
const char* const CategoryHeader = "MenuDataCategory";
const char* const MeasurementNameProperty = "MeasurementName";
const char* const IsMeasurementProperty = "IsMeasurement";
const char* const UseAllRunsProperty = "UseAllRunsToken";
}

using namespace CalculatorMenuNames;

namespace {

// Stands in the type lists among function types. The types listed are positive, so -1 cannot be
// mistaken for one, and it is tested before the cast to FuncType.
constexpr int MenuSeparator = -1;

// One submenu of functions: the text id of its title and the FuncType numbers of its items, in the
// order shown.
struct CalculatorFunctionCategory
{
    int mTitle;
    std::initializer_list<int> mTypes;
};

// The first category gives six items, a separator and ten more. The numbers are cast to FuncType
// unchecked, so renumbering that enum changes what an entry inserts without any compile error.
const CalculatorFunctionCategory CalculatorFunctionCategories[] = {
    { 15021, { 11, 12, 13, 14, 15, 16, MenuSeparator, 22, 17, 18, 25, 23, 24, 19, 20, 26, 21 } },
    { 15022, { 34, 35, 36, 37, 38, 39, 66, 67, 68, 69, 70, 71 } },
    { 15023, { 40, 41, 42, 43, 44, 45, 54, 53, 56, 59, 46, 64 } },
    { 15024, { 48, 47, 49, 50, 51, 52, 55 } },
    { 15025, { 29, 30, 31, 32, 33, 28, MenuSeparator, 4, 5, 9, 6, 7, 8 } },
};

// Each item delivers its own text when chosen.
void MapMenuItem(QAction* action, QSignalMapper* mapper, const QString& text)
{
    // The overload without arguments finds the text by the sender of the signal, so the action has
    // to be connected to the mapper directly and not through a lambda.
    QObject::connect(action, &QAction::triggered, mapper, qOverload<>(&QSignalMapper::map));
    mapper->setMapping(action, text);
}

// Label and inserted text are fetched once, while the menu is built; a later change of language or
// separator reaches only menus built after it.
void AddFunctionCategories(QMenu* functionMenu, QSignalMapper* mapper)
{
    for (const CalculatorFunctionCategory& category : CalculatorFunctionCategories) {
        QMenu* submenu = functionMenu->addMenu(ZResourceManager::GetString(category.mTitle));
        for (const int type : category.mTypes) {
            if (type == MenuSeparator) {
                submenu->addSeparator();
                continue;
            }
            const auto function = static_cast<ZCalcParserLib::FuncType>(type);
            MapMenuItem(
                submenu->addAction(GetFunctionLabel(function)), mapper, GetFunctionInsertText(function));
        }
    }
}

// One item per QChar. A character beyond U+FFFF would fall apart into two surrogate items; the
// sets passed here all lie below that.
QMenu* AddCharacterMenu(
    QMenu* parent, int title, const char* name, const QString& characters, QSignalMapper* mapper)
{
    QMenu* menu = parent->addMenu(ZResourceManager::GetString(title));
    menu->setObjectName(QLatin1String(name));
    for (const QChar c : characters)
        MapMenuItem(menu->addAction(QString(c)), mapper, QString(c));
    return menu;
}

// Every connection of the menu goes; its triggered(QAction*) reaches the receiver's slot alone.
bool PrepareChoiceMenu(QMenu* menu, QObject* receiver, const char* slot)
{
    menu->clear();
    // Without this, a menu filled twice for the same receiver would call its slot twice for one
    // click. It also drops connections the owner made to other signals of the menu, such as
    // aboutToShow.
    menu->disconnect();
    // The slot is a string from the SLOT() macro, so a wrong name or signature shows only at run
    // time, as a failed connect.
    return receiver && slot && QObject::connect(menu, SIGNAL(triggered(QAction*)), receiver, slot);
}

// A caption from a name as it reads: "&" is no mnemonic.
QString ChoiceCaption(const QString& name)
{
    return QString(name).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

// The mapper is created before the builders run because they map their items through it. As a
// child of the menu it is deleted with it.
CalculatorMenu::CalculatorMenu(QWidget* parent, bool withLetters)
    : QMenu(parent)
    , mSignalMapper(new QSignalMapper(this))
{
    connect(mSignalMapper, &QSignalMapper::mappedString, this, &CalculatorMenu::MenuItemPressed);
    QMenu* measurements = addMenu(ZResourceManager::GetString(15008));
    measurements->setObjectName(QLatin1String(MeasurementMenu));
    // The submenu stays empty until it is about to show. The connection belongs to the submenu
    // itself, so it also works once the submenu has been inserted into another menu.
    connect(measurements, &QMenu::aboutToShow, this, &CalculatorMenu::OnUpdateMeasurementMenu);
    BuildFunctionMenu();
    if (withLetters) {
        BuildScriptMenus();
        BuildGreekMenus();
    }
}

// The model-range action bypasses the mapper: choosing it raises InvokeModelRangeDialog and
// delivers no text through MenuItemPressed.
void CalculatorMenu::BuildFunctionMenu()
{
    QMenu* functions = addMenu(ZResourceManager::GetString(15007));
    functions->setObjectName(QLatin1String(FunctionMenu));
    AddFunctionCategories(functions, mSignalMapper);
    auto* modelRange = new QAction(ZResourceManager::GetString(15009), functions);
    modelRange->setObjectName(QLatin1String(ModelRangeAction));
    functions->addAction(modelRange);
    connect(modelRange, &QAction::triggered, this, &CalculatorMenu::InvokeModelRangeDialog);
}

void CalculatorMenu::BuildScriptMenus()
{
    // The superscript digits are not consecutive in Unicode (one, two and three lie in Latin-1),
    // so they are written out, followed by plus and minus. The subscript digits are consecutive,
    // U+2080 to U+2089, and can be counted through.
    const QString superscripts = QString::fromUtf8("⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻");
    QString subscripts;
    for (char16_t c = 0x2080; c <= 0x2089; ++c)
        subscripts += QChar(c);
    AddCharacterMenu(this, 10075, SuperscriptMenu, superscripts, mSignalMapper);
    AddCharacterMenu(this, 10076, SubscriptMenu, subscripts, mSignalMapper);
}

void CalculatorMenu::BuildGreekMenus()
{
    // U+03B1 to U+03C9 gives 25 small letters, as the final sigma U+03C2 is among them; the
    // capitals give 24, because their range has a gap.
    QString lower;
    for (char16_t c = 0x03B1; c <= 0x03C9; ++c)
        lower += QChar(c);
    QString upper;
    for (char16_t c = 0x0391; c <= 0x03A9; ++c) {
        // U+03A2 is no letter: the capital sigma has no final form.
        if (c != 0x03A2)
            upper += QChar(c);
    }
    QMenu* greek = addMenu(ZResourceManager::GetString(10077));
    greek->setObjectName(QLatin1String(GreekMenu));
    AddCharacterMenu(greek, 10079, LowerGreekMenu, lower, mSignalMapper);
    AddCharacterMenu(greek, 10078, UpperGreekMenu, upper, mSignalMapper);
}

// The search covers all descendants by type and object name. Inserting a submenu into another menu
// does not change its parent, so it is still found here afterwards.
QMenu* CalculatorMenu::FindInsertMeasurementMenu() const
{
    return findChild<QMenu*>(QLatin1String(MeasurementMenu));
}

QMenu* CalculatorMenu::FindInsertFunctionMenu() const
{
    return findChild<QMenu*>(QLatin1String(FunctionMenu));
}

QAction* CalculatorMenu::FindInsertModelRangeAction() const
{
    return findChild<QAction*>(QLatin1String(ModelRangeAction));
}

QMenu* CalculatorMenu::FindInsertGreekMenu() const
{
    return findChild<QMenu*>(QLatin1String(GreekMenu));
}

// Lies inside the Greek menu, one level below this one; findChild reaches it because it searches
// recursively by default.
QMenu* CalculatorMenu::FindInsertLowerGreekMenu() const
{
    return findChild<QMenu*>(QLatin1String(LowerGreekMenu));
}

QMenu* CalculatorMenu::FindInsertUpperGreekMenu() const
{
    return findChild<QMenu*>(QLatin1String(UpperGreekMenu));
}

QMenu* CalculatorMenu::FindInsertSuperscriptMenu() const
{
    return findChild<QMenu*>(QLatin1String(SuperscriptMenu));
}

QMenu* CalculatorMenu::FindInsertSubscriptMenu() const
{
    return findChild<QMenu*>(QLatin1String(SubscriptMenu));
}

// The inserted parts stay owned by the source, so they vanish from the target menu when the source
// is deleted. The model-range action then appears both here and in the function submenu, as one
// and the same QAction.
void InsertCalculatorMenusInto(
    QMenu* menu, CalculatorMenu* source, bool withModelRange, bool withMeasurements)
{
    if (!menu || !source)
        return;
    // Null for an empty menu, in which case the insertions below append. Everything goes before
    // this same action, so the parts appear in the order of the calls: measurements, functions,
    // model range, separator.
    QAction* first = menu->actions().value(0);
    if (withMeasurements) {
        if (QMenu* measurements = source->FindInsertMeasurementMenu())
            menu->insertMenu(first, measurements);
    }
    if (QMenu* functions = source->FindInsertFunctionMenu())
        menu->insertMenu(first, functions);
    if (withModelRange) {
        if (QAction* modelRange = source->FindInsertModelRangeAction())
            menu->insertAction(first, modelRange);
    }
    menu->insertSeparator(first);
}

// Unlike the calculator's own function menu, this one has no model-range action. The caller has to
// connect the mapper's mappedString signal to receive the texts.
QMenu* AddInsertFunctionMenu(QMenu* contextMenu, QSignalMapper* mapper)
{
    if (!contextMenu || !mapper)
        return nullptr;
    QMenu* functions = contextMenu->addMenu(ZResourceManager::GetString(15007));
    functions->setObjectName(QLatin1String(FunctionMenu));
    AddFunctionCategories(functions, mapper);
    return functions;
}

bool FillDataSetMenu(const QUuid& euid, QMenu* menu, QObject* receiver, const char* slot)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataMeasurement* measurement = repository ? repository->GetMeasurement(euid) : nullptr;
    // Tested before the menu is touched, so after a failed lookup the menu keeps its earlier items
    // and connections.
    if (!measurement || !menu)
        return false;
    PrepareChoiceMenu(menu, receiver, slot);
    QList<ZDataSet*> dataSets;
    measurement->GetDataSets(dataSets, ZData::IDataMeasurement::SelectRecorded);
    for (ZDataSet* dataSet : qAsConst(dataSets)) {
        QAction* run = menu->addAction(ChoiceCaption(dataSet->GetName()));
        // The property keeps the name as it is, while the caption has its ampersands doubled: a
        // run "A&B" has the text "A&&B" and the property "A&B".
        run->setProperty(MeasurementNameProperty, dataSet->GetName());
    }
    if (!dataSets.isEmpty())
        menu->addSeparator();
    // Carries no measurement name, only the all-runs mark, which tells it from a run. Two runs
    // give two items, a separator and this one; no runs give this one alone.
    menu->addAction(ZResourceManager::GetString(15000))->setProperty(UseAllRunsProperty, true);
    return true;
}

bool FillUnitMenu(const QUuid& euid, QMenu* menu, QObject* receiver, const char* slot)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository ? repository->GetDataSource(euid) : nullptr;
    if (!source || !menu)
        return false;
    PrepareChoiceMenu(menu, receiver, slot);
    QList<ZUnitChoice> units;
    // Fills the list passed in. An empty list gives an empty menu and still returns true, since
    // false means only a missing source or menu.
    source->SetUnitList(units);
    for (const ZUnitChoice& unit : qAsConst(units))
        menu->addAction(ChoiceCaption(unit.mName))->setProperty(MeasurementNameProperty, unit.mName);
    return true;
}
