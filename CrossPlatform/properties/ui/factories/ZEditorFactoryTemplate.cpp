// Every pairing of manager and editor that the property views use, built once here so that each one
// compiles and the controllers share the code.
#include "CrossPlatform/properties/ui/factories/ZEditorFactoryTemplate.h"

#include "CrossPlatform/properties/DirMetaType.h"
#include "CrossPlatform/properties/ZButtonGroupType.h"
#include "CrossPlatform/properties/ZCheckListType.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "CrossPlatform/properties/ZDoubleRangeType.h"
#include "CrossPlatform/properties/ZDoubleType.h"
#include "CrossPlatform/properties/ZIntRangeButtonType.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"
#include "CrossPlatform/properties/ZIntRangeWithStateType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/ZListWithStateType.h"
#include "CrossPlatform/properties/ZPixmapListType.h"
#include "CrossPlatform/properties/managers/ZBoolPropertyManager.h"
#include "CrossPlatform/properties/managers/ZButtonGroupPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCheckListPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCheckListTypeWithStatePropertyManager.h"
#include "CrossPlatform/properties/managers/ZColorPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCommandPropertyManager.h"
#include "CrossPlatform/properties/managers/ZDataTokenPropertyManager.h"
#include "CrossPlatform/properties/managers/ZDirPropertyManager.h"
#include "CrossPlatform/properties/managers/ZDoublePropertyManager.h"
#include "CrossPlatform/properties/managers/ZDoubleRangePropertyManager.h"
#include "CrossPlatform/properties/managers/ZDoubleTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZFontPropertyManager.h"
#include "CrossPlatform/properties/managers/ZIntPropertyManager.h"
#include "CrossPlatform/properties/managers/ZIntRangePropertyManager.h"
#include "CrossPlatform/properties/managers/ZIntRangeWithStatePropertyManager.h"
#include "CrossPlatform/properties/managers/ZListTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZListTypeWithStatePropertyManager.h"
#include "CrossPlatform/properties/managers/ZPhysicalQuantityPropertyManager.h"
#include "CrossPlatform/properties/managers/ZPixmapListTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZSliderTextPropertyManager.h"
#include "CrossPlatform/properties/managers/ZStringPropertyManager.h"
#include "CrossPlatform/properties/ui/editors/ZBoolButton.h"
#include "CrossPlatform/properties/ui/editors/ZBoolEdit.h"
#include "CrossPlatform/properties/ui/editors/ZButtonGroupTypeComboBox.h"
#include "CrossPlatform/properties/ui/editors/ZCheckListButton.h"
#include "CrossPlatform/properties/ui/editors/ZCheckListWithStateButton.h"
#include "CrossPlatform/properties/ui/editors/ZColorButton.h"
#include "CrossPlatform/properties/ui/editors/ZColorEditWidget.h"
#include "CrossPlatform/properties/ui/editors/ZCommandButton.h"
#include "CrossPlatform/properties/ui/editors/ZDataTokenEditor.h"
#include "CrossPlatform/properties/ui/editors/ZDezezavedeNumberEditor.h"
#include "CrossPlatform/properties/ui/editors/ZDirEditor.h"
#include "CrossPlatform/properties/ui/editors/ZDoubleRangeSliderWidget.h"
#include "CrossPlatform/properties/ui/editors/ZDoubleSpinBox.h"
#include "CrossPlatform/properties/ui/editors/ZFontButtonEditor.h"
#include "CrossPlatform/properties/ui/editors/ZFontEditWidget.h"
#include "CrossPlatform/properties/ui/editors/ZIntRangeSliderFrame.h"
#include "CrossPlatform/properties/ui/editors/ZIntRangeSliderWidget.h"
#include "CrossPlatform/properties/ui/editors/ZIntRangeWithStateSliderWidget.h"
#include "CrossPlatform/properties/ui/editors/ZListButtonGroup.h"
#include "CrossPlatform/properties/ui/editors/ZListTypeButton.h"
#include "CrossPlatform/properties/ui/editors/ZListTypeComboBox.h"
#include "CrossPlatform/properties/ui/editors/ZListWithStateButton.h"
#include "CrossPlatform/properties/ui/editors/ZPhysicalQuantityEditor.h"
#include "CrossPlatform/properties/ui/editors/ZPixmapListTypeComboBox.h"
#include "CrossPlatform/properties/ui/editors/ZSpinBox.h"
#include "CrossPlatform/properties/ui/editors/ZStringEdit.h"
#include "CrossPlatform/properties/ui/editors/ZStringLabel.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"

#include <QColor>
#include <QFont>

// The tool-button editors of menus and tool bars.
template class ZEditorFactoryTemplate<ZBoolPropertyManager, ZBoolButton, bool>;
// An explicit instantiation compiles every member of the class template, so an editor lacking a
// constructor from a parent widget, Initialize, SetValue or GetValue fails to build here. Its
// ValueChanged signal is not covered: the SIGNAL and SLOT connections are matched as strings at
// run time, so a missing or renamed signal still compiles and only makes connect fail with a
// warning.
template class ZEditorFactoryTemplate<ZCheckListPropertyManager, ZCheckListButton, ZCheckListType>;
// The third argument is the type into which slotSetValue copies the result of GetValue before
// QVariant::fromValue wraps it. It therefore fixes the type that the manager's SetValue finds in
// the variant.
template class ZEditorFactoryTemplate<ZColorPropertyManager, ZColorButton, QColor>;
template class ZEditorFactoryTemplate<ZCommandPropertyManager, ZCommandButton, ZCommand>;
template class ZEditorFactoryTemplate<ZFontPropertyManager, ZFontButtonEditor, QFont>;
// One item may have several of these buttons open. PushToEditors walks a copy of the item's list,
// because an editor destroyed during the walk is removed from the stored list by
// slotEditorDestroyed. The check against the stored list before each push then skips editors that
// have gone.
template class ZEditorFactoryTemplate<ZListTypePropertyManager, ZListTypeButton, ZListType>;
// This manager class is paired again with a combo box below. The two pairings are unrelated
// classes with separate editor maps, so an edit in one reaches the other's editors only through
// the signals of a manager that both serve.
template class ZEditorFactoryTemplate<ZButtonGroupPropertyManager, ZListButtonGroup, ZButtonGroupType>;
template class ZEditorFactoryTemplate<ZCheckListTypeWithStatePropertyManager, ZCheckListWithStateButton,
    ZCheckListWithStateType>;
template class ZEditorFactoryTemplate<ZDoubleRangePropertyManager, ZDoubleRangeSliderWidget,
    ZDoubleRangeType>;
// The value type has to fit the editor's GetValue, whatever the manager is called: this pair
// carries a ZIntRangeButtonType, while the slider frame below carries a ZIntRangeSliderType.
template class ZEditorFactoryTemplate<ZIntRangePropertyManager, ZIntRangeSliderWidget, ZIntRangeButtonType>;
template class ZEditorFactoryTemplate<ZIntRangeWithStatePropertyManager, ZIntRangeWithStateSliderWidget,
    ZIntRangeWithStateType>;
template class ZEditorFactoryTemplate<ZListTypeWithStatePropertyManager, ZListWithStateButton,
    ZListWithStateType>;
template class ZEditorFactoryTemplate<ZSliderTextPropertyManager, ZIntRangeSliderFrame, ZIntRangeSliderType>;
// The label never emits ValueChanged, so slotSetValue does not run for it. It still needs
// GetValue, because the slot is compiled for each pairing, and the signal, because createEditor
// connects to it by name.
template class ZEditorFactoryTemplate<ZStringPropertyManager, ZStringLabel, QString>;

// The editors of the property panels and dialogs.
template class ZEditorFactoryTemplate<ZBoolPropertyManager, ZBoolEdit, bool>;
template class ZEditorFactoryTemplate<ZButtonGroupPropertyManager, ZButtonGroupTypeComboBox,
    ZButtonGroupType>;
template class ZEditorFactoryTemplate<ZColorPropertyManager, ZColorEditWidget, QColor>;
template class ZEditorFactoryTemplate<ZDataTokenPropertyManager, ZDataTokenEditor, ZDataTokenProperty>;
// QDir is not among QVariant's built-in types, as QColor, QFont and QString are, so it travels as
// a custom meta type.
template class ZEditorFactoryTemplate<ZDirPropertyManager, ZDirEditor, QDir>;
// A plain double here, a ZDoubleType in the next pairing: fromValue keeps the exact type, so the
// two editors cannot be exchanged between these managers without changing the value type too.
template class ZEditorFactoryTemplate<ZDoublePropertyManager, ZDoubleSpinBox, double>;
template class ZEditorFactoryTemplate<ZDoubleTypePropertyManager, ZDezezavedeNumberEditor, ZDoubleType>;
template class ZEditorFactoryTemplate<ZFontPropertyManager, ZFontEditWidget, QFont>;
// When the user steps from 4 to 5, the box stores 5 and emits ValueChanged; slotSetValue finds the
// box by its sender, reads 5 and gives the manager a QVariant holding 5. If the manager announces
// the change, the value is pushed into each box of the item, the edited one included. The box's
// own QSignalBlocker restores the blocked state it found, so signals stay off until PushToEditors
// turns them on again.
template class ZEditorFactoryTemplate<ZIntPropertyManager, ZSpinBox, int>;
template class ZEditorFactoryTemplate<ZListTypePropertyManager, ZListTypeComboBox, ZListType>;
template class ZEditorFactoryTemplate<ZPhysicalQuantityPropertyManager, ZPhysicalQuantityEditor,
    ZPhysicalQuantity>;
template class ZEditorFactoryTemplate<ZPixmapListTypePropertyManager, ZPixmapListTypeComboBox,
    ZPixmapListType>;
// Shares its manager and value type with the label above, but here edits do flow back, once per
// finished edit. A value pushed by the manager while the user is typing replaces the unfinished
// text. Only ReinitializePropertyUI runs Initialize again and so reads the item's pattern anew;
// ValueChanged and UpdateUI merely set the text.
template class ZEditorFactoryTemplate<ZStringPropertyManager, ZStringEdit, QString>;
