#pragma once
class QComboBox;
class ZListType;

// The common steps of the combo boxes over choice lists: the pop-up elides long names at the right,
// entries are filled from the names, and the held value follows the current entry. Main thread.
namespace ListChoices {

void Prepare(QComboBox* box);
// Before each showing of the pop-up; its list is made by the first one.
void PreparePopup(QComboBox* box);
// All entries anew, one per name, with the given current entry, without signals.
void Fill(QComboBox* box, const ZListType& value, int currentIndex);
// Holds the value and moves the current entry to its index, without signals; false for a value equal
// to the held one.
bool Show(QComboBox* box, ZListType& held, const ZListType& value);
// Takes the chosen entry into the held value; false when it is the held index already.
bool Choose(ZListType& held, int index);

} // namespace ListChoices
